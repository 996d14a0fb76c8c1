// SPDX-License-Identifier: GPL-3.0-or-later
// hdemo-tool song: describe AWS song files, compile them from text and back, and play them through the
// show's player into WAV, DRO or VGM files.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "assets/working_buffers.h"
#include "audio/audio_options.h"
#include "audio/dro_writer.h"
#include "audio/vgm_writer.h"
#include "audio/wav_recording.h"
#include "formats/song/song_compiler.h"
#include "formats/song/song_decompiler.h"
#include "formats/song/song_listing.h"
#include "formats/song/song_render.h"
#include "tools/commands.h"

namespace tools {
namespace {

// The limit is also spelled out as 3600 in the --seconds message and in the help for render, so
// the three change together.
constexpr double MAX_SECONDS = 3600.0;
// Kept as text so that the default goes through the same parsing and checks as a value the user
// types.
constexpr const char* DEFAULT_SECONDS = "60";

// The file as the player would see it: its first 16000 bytes, with a note when there are more.
std::vector<uint8_t> read_song_file(const std::filesystem::path& path) {
  // Opened without reading, so the size is known first and no more than the player's share has to
  // be read.
  const InputFile file(path, SONG_INPUT);
  if (file.size() > SONG_BUFFER_BYTES) {
    std::fprintf(stderr, "%s: %llu bytes, of which the player loads the first %u\n",
                 cli::printable(path.string()).c_str(), static_cast<unsigned long long>(file.size()),
                 SONG_BUFFER_BYTES);
  }
  // A file of 20000 bytes gives its first 16000, and a shorter one is returned whole. An empty
  // file gives an empty vector, which the callers have to handle.
  return file.read(0, std::min<uint64_t>(file.size(), SONG_BUFFER_BYTES));
}

// A song file to play: an empty one holds no song, and would only give silence.
// The song file, refused unless it holds the song asked for.
std::vector<uint8_t> read_song_to_play(const std::filesystem::path& path, uint8_t song) {
  // Starts from the same bytes that info and dump see, so a song beyond the player's buffer is not
  // found here either.
  std::vector<uint8_t> bytes = read_song_file(path);
  // Tested before the songs are listed, so an empty file gets its own message and not the one for
  // a file without songs.
  if (bytes.empty()) throw std::runtime_error(path.string() + ": the file is empty; there is no song to play");
  const std::vector<uint8_t> numbers =
      formats::song_numbers(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())});
  if (numbers.empty()) throw std::runtime_error(path.string() + ": " + formats::NO_SONGS);
  if (std::find(numbers.begin(), numbers.end(), song) == numbers.end()) {
    std::string listed;
    // Joins the numbers as a sentence would. For songs 0, 1 and 3 the separators are nothing, a
    // comma and then "and", as i + 1 reaches the size at the last one. A single song gets no
    // separator, since i == 0 is tested first.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      listed += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + std::to_string(numbers[i]);
    }
    throw std::runtime_error(path.string() + " has no song " + std::to_string(song) +
                             (numbers.size() == 1 ? ": its one song is " : ": its songs are ") + listed);
  }
  return bytes;
}

// `-o FILE` is accepted for --output FILE.
std::vector<std::string> with_long_output_option(cli::Args args) {
  // Works on a copy so that the caller's arguments stay as they are. An argument is replaced only
  // when it is exactly -o, so -oFILE is left alone.
  std::vector<std::string> out(args.begin(), args.end());
  for (std::string& arg : out) {
    if (arg == "-o") arg = "--output";
  }
  return out;
}

// The checked settings that render and export have in common. Built by play_request, so the song
// is within 0 to 31 and the duration above 0 and at most an hour.
struct PlayRequest {
  std::filesystem::path input;
  std::filesystem::path output;
  uint8_t song;
  pc::VirtualTime duration;
};

// The caller must have parsed with --output, --song and --seconds among its options and exactly
// one positional argument, which is read here without a test.
PlayRequest play_request(const cli::Parsed& parsed) {
  if (!parsed.values.count("--output")) throw cli::UsageError("-o (or --output) names the file to write");
  const std::string seconds_text = parsed.value_or("--seconds", DEFAULT_SECONDS);
  char* end = nullptr;
  const double seconds = std::strtod(seconds_text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12x" leaves end at the x and is
  // refused. The finite test is needed for "nan", which is neither <= 0 nor > 3600 and would pass
  // both comparisons.
  if (seconds_text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0 || seconds > MAX_SECONDS) {
    throw cli::UsageError("--seconds takes a duration above 0 and at most 3600, not \"" + seconds_text + "\"");
  }
  // The range 0 to 31 makes the cast to uint8_t lossless.
  PlayRequest request{parsed.positional[0], parsed.values.at("--output"),
                      static_cast<uint8_t>(parsed.number_or("--song", 0, 0, 31)), pc::units_from_seconds(seconds)};
  // Checked here once for both callers, before either of them opens a writer.
  cli::check_output(request.output, std::span(&request.input, 1));
  return request;
}

// Reads with read_song_file and not the stricter reader for playing, so an empty file also reaches
// song_info.
int info(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 1, 1);
  const std::vector<uint8_t> bytes = read_song_file(parsed.positional[0]);
  // The view is built from a pointer and a length, so bytes has to stay alive until the text has
  // been made.
  std::fputs(formats::song_info(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())}).c_str(), stdout);
  return 0;
}

// The same path as info with a longer listing: the player's share of the file is read and the
// finished text goes to standard output.
int dump(cli::Args args) {
  const cli::Parsed parsed = cli::parse(args, {}, {}, 1, 1);
  const std::vector<uint8_t> bytes = read_song_file(parsed.positional[0]);
  std::fputs(formats::song_dump(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())}).c_str(), stdout);
  return 0;
}

// Settles every option and the output's name before it reads the song, and reads the song before
// it opens the recording. A wrong option or a missing song therefore ends the command before the
// WAV is begun.
int render(cli::Args args) {
  const cli::Parsed parsed = cli::parse(with_long_output_option(args),
                                        {"--song", "--seconds", "--output", "--opl", "--volume"}, {"--mute"}, 1, 1);
  const PlayRequest request = play_request(parsed);
  audio::AudioOptions options;
  const std::string opl = parsed.value_or("--opl", "nuked");
  // An unknown name gives an empty result, which becomes a usage error that lists the accepted
  // ones.
  const auto backend = audio::parse_opl_backend(opl);
  if (!backend) throw cli::UsageError("--opl takes nuked, mame, dosbox or none, not \"" + opl + "\"");
  options.backend = *backend;
  options.volume_percent = static_cast<int>(parsed.number_or("--volume", 100, 0, audio::MAX_VOLUME_PERCENT));
  options.mute = parsed.has("--mute");
  std::string extension = request.output.extension().string();
  // Lower-cased so that OUT.WAV is accepted as well. The lambda takes an unsigned char because
  // tolower is undefined for negative values, which a plain char above 127 can have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // A lone - has no extension and stands for standard output, so it is let through by name.
  if (extension != ".wav" && request.output != "-") {
    throw cli::UsageError(request.output.string() + ": render writes .wav files (or - for standard output)");
  }
  // Must come before the recording is constructed, as it throws when the file does not hold the
  // song.
  const std::vector<uint8_t> bytes = read_song_to_play(request.input, request.song);
  audio::WavRecording wav(request.output, options);
  formats::play_song(bytes, request.song, request.duration, wav);
  return 0;
}

// Follows the same order as render, but hands play_song a writer of register writes in place of a
// recording.
int export_capture(cli::Args args) {
  const cli::Parsed parsed = cli::parse(with_long_output_option(args), {"--song", "--seconds", "--output"}, {}, 1, 1);
  const PlayRequest request = play_request(parsed);
  const std::string extension = request.output.extension().string();
  if (extension != ".dro" && extension != ".vgm") {
    throw cli::UsageError(request.output.string() + ": export writes .dro or .vgm files");
  }
  const std::vector<uint8_t> bytes = read_song_to_play(request.input, request.song);
  // Held through the base type so that one play_song call serves both formats. The extension test
  // above leaves .vgm as the one case for the else branch, so a third format needs a change in
  // both places.
  std::unique_ptr<audio::OplStream> capture;
  if (extension == ".dro") {
    capture = std::make_unique<audio::DroWriter>(request.output);
  } else {
    capture = std::make_unique<audio::VgmWriter>(request.output);
  }
  formats::play_song(bytes, request.song, request.duration, *capture);
  return 0;
}

// All faults are gathered and printed before the command fails, so one run shows everything there
// is to correct. The output is written only when there are none.
int compile(cli::Args args) {
  const cli::Parsed parsed = cli::parse(with_long_output_option(args), {"--output"}, {}, 1, 1);
  if (!parsed.values.count("--output")) throw cli::UsageError("-o (or --output) names the AWS file to write");
  const std::filesystem::path input = parsed.positional[0];
  const std::filesystem::path output = parsed.values.at("--output");
  cli::check_output(output, std::span(&input, 1));
  const std::vector<uint8_t> text = read_input(input, SONG_TEXT_INPUT);
  // The compiler is given a view of the bytes as characters, so text has to outlive the call.
  const formats::CompiledSong song =
      formats::compile_song_text({reinterpret_cast<const char*>(text.data()), text.size()});
  for (const formats::Diagnostic& d : song.diagnostics)
    std::fprintf(stderr, "%s\n", cli::printable(formats::describe(input.string(), d)).c_str());
  // Any diagnostic at all blocks the output. The count in the error sums up the lines already
  // printed.
  if (!song.diagnostics.empty()) {
    throw std::runtime_error(input.string() + ": " + std::to_string(song.diagnostics.size()) +
                             (song.diagnostics.size() == 1 ? " fault" : " faults") + ", no song written");
  }
  cli::write_file(output, song.bytes);
  return 0;
}

// The output is optional here, unlike in compile. When given it is checked before the song is
// read, and without it the text goes to standard output.
int decompile(cli::Args args) {
  const cli::Parsed parsed = cli::parse(with_long_output_option(args), {"--output"}, {}, 1, 1);
  const std::filesystem::path input = parsed.positional[0];
  if (parsed.values.count("--output")) cli::check_output(parsed.values.at("--output"), std::span(&input, 1));
  // Cut to the player's 16000 bytes like every other read of a song, so for a longer file the text
  // covers that part alone.
  const std::vector<uint8_t> bytes = read_song_file(input);
  const std::string text = formats::decompile_song(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())});
  if (parsed.values.count("--output")) {
    cli::write_file(parsed.values.at("--output"),
                    std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } else {
    std::fputs(text.c_str(), stdout);
  }
  return 0;
}

// The usage strings show -o although the handlers know only --output, because
// with_long_output_option rewrites it before parsing. A new subcommand that writes a file needs
// that call as well.
constexpr cli::Subcommand SUBCOMMANDS[] = {
    {"info", "SONG.AWS",
     "Lists the songs of an AWS file: start position, tempo and rows per second, the ordinary rows each one\n"
     "plays and the row it loops to. Unused entries (start and tempo both 0) after song 0 are left out.",
     info},
    {"dump", "SONG.AWS",
     "Prints the order rows the songs play, the patterns they name with their events, and the instrument\n"
     "programs those events start with their commands.",
     dump},
    {"render", "SONG.AWS -o OUT.wav [--song N] [--seconds T] [--opl nuked|mame|dosbox|none] [--volume P] [--mute]",
     "Plays song N (default 0) through the show's player in virtual time for T seconds (default 60, at most\n"
     "3600) and writes it as a mono 16-bit WAV at the chip's own 49,716 Hz. --opl picks the emulator\n"
     "(default nuked), --volume is a percentage from 0 to 200 (default 100), --mute writes silence.",
     render},
    {"export", "SONG.AWS -o OUT.dro|OUT.vgm [--song N] [--seconds T]",
     "Plays song N like render and writes the OPL2 register writes instead: a DOSBox raw OPL v2.0 capture\n"
     "(.dro) or a VGM 1.51 file of YM3812 writes (.vgm).",
     export_capture},
    {"compile", "SONG.txt -o FILE.AWS",
     "Compiles song text (docs/song-format.md) to an AWS file. Every fault, of the text or against the player's\n"
     "bounds, is named as FILE:LINE:COLUMN: MESSAGE, all of them in one run; nothing is written then.",
     compile},
    {"decompile", "FILE.AWS [-o SONG.txt]",
     "Writes an AWS file as song text (to standard output without -o) that compiles back to the same bytes.",
     decompile},
};

}  // namespace

// Gives the dispatcher the name, summary and table. The handlers above report failure by throwing
// and return 0 otherwise.
int song_command(cli::Args args) {
  return cli::dispatch("song",
                       "Describe, compile and decompile AWS song files and play them into WAV, DRO or VGM files.",
                       SUBCOMMANDS, args);
}

}  // namespace tools
