// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hdemo command line: hdemo [OPTIONS] [ARCHIVE].
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/audio_options.h"
#include "host/key_schedule.h"
#include "pc/virtual_time.h"

namespace host {

// Which retraces go to frame files: those of --every and --at (every retrace when neither is given),
// and with --changed only those whose picture or colours differ from the frame written before.
struct FrameSelection {
  uint64_t every = 0;
  std::vector<uint64_t> at;  // ascending, without repeats
  bool changed = false;
};

// How the window scales the 320 x 200 picture: whole blocks of nearest-neighbour pixels, the same with
// the blocks' edges blended where the scale is not a whole number, or whole blocks with the last output
// row of each source row darkened, as a period monitor showed the lines between its rows.
enum class Look { SHARP, SMOOTH, SCANLINES };
inline constexpr Look LOOKS[] = {Look::SHARP, Look::SMOOTH, Look::SCANLINES};
const char* look_name(Look look);

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  int scale = 3;
  std::optional<Look> look;  // as given; the window starts sharp without it
  double speed = 1.0;
  std::optional<std::filesystem::path> frames_dir;
  FrameSelection frames;
  std::vector<ScheduledKey> keys;
  int32_t passes = 0;  // 0: until ESC
  std::optional<pc::VirtualTime> duration;
  std::optional<std::filesystem::path> archive;
  audio::AudioOptions audio;
  std::optional<std::filesystem::path> wav_file;
  std::optional<std::filesystem::path> dro_file;
  std::optional<std::filesystem::path> vgm_file;
  std::optional<std::filesystem::path> trace_file;
  int start_step = 1;
  std::optional<std::filesystem::path> video_file;
  std::optional<int> video_scale;  // as given; a .mp4 is scaled 3 times without it
};

// The video a file name asks for: .mkv is lossless (ZMBV, the exact 320 x 200 pixels), .mp4 is for any
// player (H.264 and AAC, scaled); nothing for any other extension. Case does not matter.
enum class VideoKind { LOSSLESS_MKV, PLAYABLE_MP4 };
std::optional<VideoKind> video_kind(const std::filesystem::path& file);
inline constexpr int DEFAULT_VIDEO_SCALE = 3;

// A command line that cannot be run; the message is one sentence without the program's name.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Options parse_options(const std::vector<std::string>& arguments);
std::string usage_text();
std::string version_text();

}  // namespace host
