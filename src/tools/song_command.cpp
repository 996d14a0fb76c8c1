#include "tools/song_command.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

#include "assets/working_buffers.h"
#include "audio/audio_options.h"
#include "audio/dro_writer.h"
#include "audio/vgm_writer.h"
#include "audio/wav_recording.h"
#include "tools/song_listing.h"
#include "tools/song_render.h"

namespace tools {
namespace {

constexpr double MAX_SECONDS = 3600.0;
constexpr double DEFAULT_SECONDS = 60.0;

const char* const USAGE =
    "usage: hdemo-tool song info FILE\n"
    "       hdemo-tool song dump FILE\n"
    "       hdemo-tool song render FILE [--song N] [--seconds T] -o OUT.wav [--opl nuked|mame|dosbox|none]\n"
    "                                   [--volume PERCENT] [--mute]\n"
    "       hdemo-tool song export FILE [--song N] [--seconds T] -o OUT.dro|OUT.vgm\n";

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SongRequest {
  std::string file;
  uint8_t song = 0;
  double seconds = DEFAULT_SECONDS;
  std::string output;
  audio::AudioOptions audio;
};

// The file as the player would see it, with a note when it is longer than the player loads.
std::vector<uint8_t> read_song_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": the song file cannot be opened.");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(path + ": the song file cannot be read.");
  if (bytes.size() > SONG_BUFFER_BYTES) {
    std::cerr << path << ": " << bytes.size() << " bytes, of which the player loads the first " << SONG_BUFFER_BYTES << ".\n";
    bytes.resize(SONG_BUFFER_BYTES);
  }
  return bytes;
}

template <typename Number>
std::optional<Number> parse_number(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

SongRequest parse_request(const std::vector<std::string>& args, bool renders_sound) {
  SongRequest request;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(word + " needs a value.");
      return args[++i];
    };
    if (word == "--song") {
      const auto song = parse_number<int>(value());
      if (!song || *song < 0 || *song > 31) throw UsageError("--song takes a song number from 0 to 31.");
      request.song = static_cast<uint8_t>(*song);
    } else if (word == "--seconds") {
      const auto seconds = parse_number<double>(value());
      if (!seconds || !std::isfinite(*seconds) || *seconds <= 0 || *seconds > MAX_SECONDS) {
        throw UsageError("--seconds takes a duration above 0 and at most 3600 seconds.");
      }
      request.seconds = *seconds;
    } else if (word == "-o" || word == "--output") {
      request.output = value();
    } else if (renders_sound && word == "--opl") {
      const auto backend = audio::parse_opl_backend(value());
      if (!backend) throw UsageError("--opl takes nuked, mame, dosbox or none.");
      request.audio.backend = *backend;
    } else if (renders_sound && word == "--volume") {
      const auto volume = audio::parse_volume_percent(value());
      if (!volume) throw UsageError("--volume takes a whole percentage from 0 to 200.");
      request.audio.volume_percent = *volume;
    } else if (renders_sound && word == "--mute") {
      request.audio.mute = true;
    } else if (!word.starts_with("-") && request.file.empty()) {
      request.file = word;
    } else {
      throw UsageError("unknown option " + word + ".");
    }
  }
  if (request.file.empty()) throw UsageError("a song file is needed.");
  if (request.output.empty()) throw UsageError("-o names the file to write.");
  return request;
}

std::unique_ptr<audio::OplStream> capture_for(const std::string& output) {
  const std::string extension = std::filesystem::path(output).extension().string();
  if (extension == ".dro") return std::make_unique<audio::DroWriter>(output);
  if (extension == ".vgm") return std::make_unique<audio::VgmWriter>(output);
  throw UsageError(output + ": export writes .dro or .vgm files.");
}

int play(const std::vector<std::string>& args, bool renders_sound) {
  const SongRequest request = parse_request(args, renders_sound);
  const std::vector<uint8_t> bytes = read_song_file(request.file);
  std::unique_ptr<audio::OplStream> stream;
  if (renders_sound) {
    stream = std::make_unique<audio::WavRecording>(request.output, request.audio);
  } else {
    stream = capture_for(request.output);
  }
  play_song(bytes, request.song, pc::units_from_seconds(request.seconds), *stream);
  return 0;
}

int list(const std::vector<std::string>& args, std::string (*listing)(SongView)) {
  if (args.size() != 2) throw UsageError(args[0] + " takes one song file.");
  const std::vector<uint8_t> bytes = read_song_file(args[1]);
  std::cout << listing(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())});
  return 0;
}

}  // namespace

int song_command(const std::vector<std::string>& args) {
  try {
    if (args.empty()) throw UsageError("a song command is needed.");
    const std::string& command = args[0];
    if (command == "info") return list(args, song_info);
    if (command == "dump") return list(args, song_dump);
    if (command == "render") return play(args, true);
    if (command == "export") return play(args, false);
    throw UsageError("unknown song command " + command + ".");
  } catch (const UsageError& error) {
    std::cerr << "hdemo-tool song: " << error.what() << "\n" << USAGE;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "hdemo-tool song: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace tools
