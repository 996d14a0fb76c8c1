// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include "frame/scene_sequence.h"
#include "host/key_names.h"
#include "host/option_text.h"

namespace host {
namespace {

// Much slower work soon runs past the machine's clock (about 170 hours of virtual time); near 1e-9 the
// cost of clearing the screen once already overflows it. At 0.01 a full-screen dissolve takes 32 s.
constexpr double MIN_SPEED = 0.01;

// One row of the option table, which drives both parsing and the help text. apply stores the value
// in Options, or throws UsageError when it is not acceptable; for an option without a value it
// receives an empty text.
struct OptionSpec {
  std::string_view name;
  std::string_view value_name;  // empty: the option takes no value
  std::string_view help;
  std::function<void(Options&, std::string_view)> apply;
};

// Never returns, so callers may use the checked value right after the call.
[[noreturn]] void bad_value(std::string_view option, std::string_view value, std::string_view expected) {
  throw UsageError(std::string(option) + " needs " + std::string(expected) + ", not '" + std::string(value) + "'");
}

// Both limits are inclusive. Callers that narrow the result to int or int32_t rely on high to make
// it fit.
int64_t whole_number(std::string_view option, std::string_view value, int64_t low, int64_t high) {
  std::optional<int64_t> n = parse_integer(value);
  if (!n || *n < low || *n > high)
    bad_value(option, value, "a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return *n;
}

// A list of --at is a few numbers a line at most; a file of them is bounded all the same.
constexpr std::uintmax_t MOST_RETRACE_FILE_BYTES = 16 << 20;

// Empty items fail as numbers, so "1,,2" is refused. The message quotes the whole value, not only
// the item at fault.
void add_retraces(std::vector<uint64_t>& list, std::string_view option, std::string_view value) {
  for (std::string_view item : split_at(value, ',')) {
    std::optional<int64_t> n = parse_integer(item);
    if (!n || *n < 1) bad_value(option, value, "retrace numbers of 1 or more, separated by commas");
    list.push_back(static_cast<uint64_t>(*n));
  }
}

// --at R1,R2,... or --at @FILE, whose numbers are separated by commas, spaces or line ends. Given more
// than once, the lists add up.
void add_retrace_list(std::vector<uint64_t>& list, std::string_view value) {
  if (value.starts_with('@')) {
    const std::filesystem::path file(value.substr(1));
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(file, error);
    // The size is asked only of a regular file; for anything else 0 stands in, and the test below
    // refuses it by its kind.
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
    std::ifstream in(file, std::ios::binary);
    // Checked before the text is read, so that neither a huge file nor an endless device is pulled
    // into memory.
    if (!regular || error || size > MOST_RETRACE_FILE_BYTES || !in)
      throw UsageError("--at cannot read the retraces of '" + file.string() +
                       (regular ? "'" : "': not a regular file") +
                       (size > MOST_RETRACE_FILE_BYTES ? ": larger than 16 MiB" : ""));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string numbers;
    // Each run of separators becomes one comma and leading ones vanish, because add_retraces
    // refuses empty items. "10, 20", two line ends, "30" and a line end become "10,20,30,", whose
    // last comma is removed after the loop.
    for (char c : text) {
      const bool separator = c == ',' || std::isspace(static_cast<unsigned char>(c));
      if (!separator)
        numbers += c;
      else if (!numbers.empty() && numbers.back() != ',')
        numbers += ',';
    }
    if (!numbers.empty() && numbers.back() == ',') numbers.pop_back();
    // A file holding nothing but separators leaves the list as it was instead of failing on an
    // empty item.
    if (!numbers.empty()) add_retraces(list, "--at @" + file.string(), numbers);
  } else {
    add_retraces(list, "--at", value);
  }
  // FrameWriter::selected walks this list once, forwards only, so it must be in ascending order.
  // Sorting after each --at keeps that true when several are given: "3,1" and then "2,1" end as 1,
  // 2, 3.
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

// An empty value can arrive as "--wav=" or as an empty argument; it is refused here rather than
// when the output is opened.
std::filesystem::path output_file(std::string_view option, std::string_view value) {
  if (value.empty()) bad_value(option, value, "a file name");
  return std::filesystem::path(value);
}

}  // namespace

// --look compares its value with these names, so changing one changes what the command line
// accepts.
const char* look_name(Look look) {
  switch (look) {
    case Look::SMOOTH:
      return "smooth";
    case Look::SCANLINES:
      return "scanlines";
    case Look::SHARP:
      break;
  }
  return "sharp";
}

namespace {

// Built on the first call and not changed afterwards, so the pointers find_option returns stay
// valid for the whole run. The help lists the options in the order of this table.
const std::vector<OptionSpec>& option_specs() {
  static const std::vector<OptionSpec> specs = {
      {"--help", "", "show this help and exit", [](Options& o, std::string_view) { o.help = true; }},
      {"--version", "", "show the version and exit", [](Options& o, std::string_view) { o.version = true; }},
      {"--fullscreen", "", "start in fullscreen (Alt+Enter or F11 toggles it)",
       [](Options& o, std::string_view) { o.fullscreen = true; }},
      {"--scale", "N", "window size: N times 320 x 240 (1 to 10, default 3)",
       [](Options& o, std::string_view v) { o.scale = static_cast<int>(whole_number("--scale", v, 1, 10)); }},
      {"--look", "NAME",
       "how the window scales the picture: sharp (whole blocks of pixels, the default), smooth (the blocks' edges "
       "blended where the scale is not whole) or scanlines (a dark line below each of the picture's rows); F9 "
       "steps through them",
       [](Options& o, std::string_view v) {
         for (Look look : LOOKS)
           if (v == look_name(look)) o.look = look;
         // An earlier --look may already have set o.look, so being set does not prove that this
         // value matched. After "--look smooth --look foo" the look is still smooth, its name
         // differs from "foo", and the value is refused.
         if (!o.look || v != look_name(*o.look)) bad_value("--look", v, "sharp, smooth or scanlines");
       }},
      {"--speed", "F", "divide the time that work on display memory takes by F (0.01 or more, default 1)",
       [](Options& o, std::string_view v) {
         std::optional<double> f = parse_decimal(v);
         // parse_decimal has already refused infinities and NaN, so only the lower limit needs a
         // test.
         if (!f || *f < MIN_SPEED) bad_value("--speed", v, "a number from 0.01 up");
         o.speed = *f;
       }},
      {"--headless", "", "run without a window, in virtual time, as fast as possible",
       [](Options& o, std::string_view) { o.headless = true; }},
      {"--frames", "DIR", "write frames as PNG files named by retrace number into DIR",
       [](Options& o, std::string_view v) {
         if (v.empty()) bad_value("--frames", v, "a folder");
         o.frames_dir = std::filesystem::path(v);
       }},
      {"--every", "N", "with --frames: write the frame of every N-th retrace",
       [](Options& o, std::string_view v) {
         // 0 is refused because in FrameSelection it means that --every was not given.
         o.frames.every = static_cast<uint64_t>(whole_number("--every", v, 1, INT64_MAX));
       }},
      {"--at", "R1,R2,...", "with --frames: write the frames of these retraces (@FILE: those listed in FILE)",
       [](Options& o, std::string_view v) { add_retrace_list(o.frames.at, v); }},
      {"--changed", "", "with --frames: write only frames that differ from the one before",
       [](Options& o, std::string_view) { o.frames.changed = true; }},
      {"--keys", "SCHEDULE", "press keys at moments of virtual time, e.g. esc@95.5,enter@10,x@11",
       [](Options& o, std::string_view v) {
         // The parser reports errors as std::invalid_argument; they are turned into UsageError
         // here, as the other options throw, with the option's name in front.
         try {
           std::vector<ScheduledKey> keys = parse_key_schedule(v);
           // Schedules add up when --keys is repeated. They are appended in the order given, not
           // sorted by time.
           o.keys.insert(o.keys.end(), keys.begin(), keys.end());
         } catch (const std::invalid_argument& e) {
           throw UsageError(std::string("--keys: ") + e.what());
         }
       }},
      {"--passes", "N", "end the show after N passes",
       [](Options& o, std::string_view v) {
         o.passes = static_cast<int32_t>(whole_number("--passes", v, 1, INT32_MAX));
       }},
      {"--opl", "NAME", "OPL2 emulator: nuked (the default), mame, dosbox, or none for no sound",
       [](Options& o, std::string_view v) {
         std::optional<audio::OplBackend> backend = audio::parse_opl_backend(v);
         if (!backend) bad_value("--opl", v, "nuked, mame, dosbox or none");
         o.audio.backend = *backend;
       }},
      {"--volume", "PERCENT", "loudness of the music, 0 to 200 (default 100)",
       [](Options& o, std::string_view v) {
         o.audio.volume_percent = static_cast<int>(whole_number("--volume", v, 0, audio::MAX_VOLUME_PERCENT));
       }},
      {"--mute", "", "play no sound", [](Options& o, std::string_view) { o.audio.mute = true; }},
      {"--wav", "FILE", "write the music to FILE as WAV (mono, 16-bit, 49,716 Hz)",
       [](Options& o, std::string_view v) { o.wav_file = output_file("--wav", v); }},
      {"--dro", "FILE", "write the OPL2 register writes to FILE as a DOSBox raw OPL capture (v2.0)",
       [](Options& o, std::string_view v) { o.dro_file = output_file("--dro", v); }},
      {"--vgm", "FILE", "write the OPL2 register writes to FILE as VGM (YM3812, version 1.51)",
       [](Options& o, std::string_view v) { o.vgm_file = output_file("--vgm", v); }},
      {"--trace", "FILE",
       "write a line to FILE at each pass start, scene start and end and song change, as the run goes "
       "(tab-separated, see README)",
       [](Options& o, std::string_view v) { o.trace_file = output_file("--trace", v); }},
      {"--start-step", "N",
       "begin the first pass at step N of the 33 (later passes begin at 1); a scene that builds on the "
       "screen of the one before then starts from a blank screen",
       [](Options& o, std::string_view v) {
         o.start_step = static_cast<int>(whole_number("--start-step", v, 1, SCENE_STEPS));
       }},
      {"--video", "FILE",
       "with --headless: record every retrace and the music through ffmpeg into FILE.mkv (lossless, "
       "320 x 200) or FILE.mp4 (H.264 and AAC, scaled)",
       [](Options& o, std::string_view v) {
         // Only the ending is checked here; whether --video fits the other options is left to
         // check_combinations.
         if (!video_kind(std::filesystem::path(v)))
           bad_value("--video", v, "a file name ending in .mkv (lossless) or .mp4 (H.264)");
         o.video_file = std::filesystem::path(v);
       }},
      {"--video-scale", "N", "with --video FILE.mp4: scale the picture N times, sharply (1 to 8, default 3)",
       [](Options& o, std::string_view v) {
         o.video_scale = static_cast<int>(whole_number("--video-scale", v, 1, 8));
       }},
      {"--duration", "SECONDS", "end the run at this moment of virtual time",
       [](Options& o, std::string_view v) {
         o.duration = parse_seconds(v);
         // 0 is a valid duration, so the test is for a missing value and not for a zero one.
         if (!o.duration)
           bad_value("--duration", v, "a number of seconds from 0 to " + std::to_string(int64_t(MAX_SECONDS)));
       }},
  };
  return specs;
}

// Names must match exactly, with their dashes and case; abbreviations are not found.
const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& spec : option_specs())
    if (spec.name == name) return &spec;
  return nullptr;
}

// Breaks text into indented lines of at most 100 characters at spaces.
std::string wrapped(std::string_view text, std::string_view indent) {
  std::string out, line(indent);
  for (std::string_view word : split_at(text, ' ')) {
    // line always begins with the indent, so being longer than it means that a word is already
    // there. The 1 counts the joining space: at 95 characters a word of 4 still fits, making 100,
    // and a word of 5 starts a new line. A word too long for any line gets one to itself.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > 100) {
      out += line + "\n";
      line = indent;
    }
    if (line.size() > indent.size()) line += ' ';
    line += word;
  }
  return out + line;
}

// Runs after the whole command line has been read, so that options which depend on each other can
// come in any order.
void check_combinations(const Options& options) {
  bool selects_frames = options.frames.every != 0 || !options.frames.at.empty() || options.frames.changed;
  if (selects_frames && !options.frames_dir) throw UsageError("--every, --at and --changed need --frames DIR");
  if (options.video_file && !options.headless) throw UsageError("--video needs --headless");
  if (options.look && options.headless) throw UsageError("--look is for the window, not --headless");
  // video_file is tested first because it is dereferenced after it. An .mkv is not playable in
  // this sense, so --video-scale is refused with it.
  bool playable = options.video_file && video_kind(*options.video_file) == VideoKind::PLAYABLE_MP4;
  if (options.video_scale && !playable) throw UsageError("--video-scale needs --video FILE.mp4");
}

}  // namespace

// Reads the arguments from left to right and applies each option as it comes, so a repeated option
// with a single value keeps the last one, while --at and --keys collect. --help and --version are
// only noted in the result: a wrong argument beside them still throws UsageError.
Options parse_options(const std::vector<std::string>& arguments) {
  Options options;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // Whatever does not begin with "--" is the archive, except that "-x" is reported as an unknown
    // option. A lone "-" is taken as a name, and after "--" so is everything else, which is how an
    // archive called "-x" can be given.
    if (options_ended || argument.size() < 2 || argument.substr(0, 2) != "--") {
      if (argument.size() > 1 && argument[0] == '-' && !options_ended)
        throw UsageError("unknown option '" + std::string(argument) + "'");
      if (options.archive) throw UsageError("only one archive can be named, not also '" + std::string(argument) + "'");
      options.archive = std::filesystem::path(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // Split at the first '=', so the value may contain more of them: "--wav=a=b.wav" names the
    // file "a=b.wav". Without one, equals is npos and the name is the whole argument.
    std::size_t equals = argument.find('=');
    std::string_view name = argument.substr(0, equals);
    const OptionSpec* spec = find_option(name);
    if (!spec) throw UsageError("unknown option '" + std::string(name) + "'");
    std::string_view value;
    if (spec->value_name.empty()) {
      // Refused even when nothing follows the sign, as in "--mute=".
      if (equals != std::string_view::npos) throw UsageError(std::string(name) + " takes no value");
    } else if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, so "--wav --mute" names a file "--mute"
      // and does not mute. The increment keeps the loop from reading it again.
      value = arguments[++i];
    } else {
      throw UsageError(std::string(name) + " needs a value (" + std::string(spec->value_name) + ")");
    }
    spec->apply(options, value);
  }
  check_combinations(options);
  return options;
}

std::string usage_text() {
  std::string text =
      "Usage: hdemo [OPTIONS] [ARCHIVE]\n"
      "Runs the picture show on ARCHIVE, else on HDEMO.DAT of the current folder (whatever the case of its\n"
      "name, hdemo.dat too), else on the show built into the program. ESC ends it after the current scene,\n"
      "Enter pauses, any other key cuts a hold short. In the window: Alt+Enter or F11 toggles fullscreen,\n"
      "F9 steps through the looks (--look), F12 saves a screenshot in the current folder; closing the window\n"
      "or Ctrl+C ends the run at once.\n"
      "\nOptions:\n";
  for (const OptionSpec& spec : option_specs()) {
    // Appended piece by piece: GCC 12 at -O3 sees a false overlap in " " + std::string(...).
    std::string left = "  ";
    left += spec.name;
    if (!spec.value_name.empty()) {
      left += ' ';
      left += spec.value_name;
    }
    // Pads to column 26, or further when the option is so long that two spaces would not remain: "
    // --scale N" has 11 characters and gets 15 spaces.
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    const std::string indent(left.size(), ' ');
    // wrapped() indents its first line as well; that indent is cut off because left, of the same
    // width, takes its place.
    text += left + wrapped(spec.help, indent).substr(indent.size()) + "\n";
  }
  text += "\nKeys for --keys, at times in seconds of virtual time:\n" + wrapped(key_name_list(), "  ") + ".\n";
  text +=
      "Exit status: 0 when the run ended, 1 when it failed, 2 for a bad command line, archive or display,\n"
      "130 or 143 when SIGINT or SIGTERM stopped it (the outputs hold the run up to there).\n";
  return text;
}

// Goes by the last extension without regard to case: "Run.MKV" and "a.mp4.mkv" are both lossless.
// A file named just ".mkv" has no extension for std::filesystem and gives nothing.
std::optional<VideoKind> video_kind(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".mkv") return VideoKind::LOSSLESS_MKV;
  if (extension == ".mp4") return VideoKind::PLAYABLE_MP4;
  return std::nullopt;
}

std::string version_text() { return std::string("hdemo ") + HDEMO_VERSION + "\n"; }

}  // namespace host
