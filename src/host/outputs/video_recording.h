// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --video FILE: every retrace's frame, at the exact retrace rate of 25,175,000 / 359,200 frames a
// second, and the music, fed on two pipes to an installed ffmpeg, which encodes them into a file beside
// FILE; the file is put in place once ffmpeg has finished it, and is removed if it fails. A thread of the
// recording's own feeds the pipes, so that the show runs on while ffmpeg encodes. The frame of
// retrace n is what the monitor showed while the retrace before it was drawn, so video frame n - 1
// starts at the same moment as the sound of (n - 1) / 70.086 s: picture and sound stay together.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/opl_stream.h"
#include "host/options.h"
#include "host/outputs/ffmpeg_process.h"
#include "host/outputs/hand_over.h"
#include "host/run_sound.h"
#include "io/atomic_file.h"
#include "pc/machine.h"

namespace host {

// The arguments that make ffmpeg encode the two raw inputs (video on pipe:3, sound on pipe:4) into
// `output` as `kind` asks.
std::vector<std::string> ffmpeg_arguments(VideoKind kind, int scale, const std::filesystem::path& output);

// The frame rate of the video, exactly: 25,175,000 / 359,200 reduced.
inline constexpr const char* RETRACE_RATE = "125875/1796";

class VideoRecording : public pc::MachineListener, private audio::SampleSink {
 public:
  // Throws SetupError when ffmpeg is not installed or cannot start, or the file cannot be made. The
  // sound comes from `sound`, which must be a listener before this one.
  VideoRecording(const std::filesystem::path& file, int scale, RunSound& sound, pc::Machine& machine);
  ~VideoRecording() override;
  VideoRecording(const VideoRecording&) = delete;
  VideoRecording& operator=(const VideoRecording&) = delete;

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  // Ends the streams (the sound rendered up to the end of the run) and waits for ffmpeg; the failure,
  // as a sentence with ffmpeg's last message, if anything failed.
  std::optional<std::string> finish();
  // Puts the finished file in place; throws std::runtime_error naming it on failure.
  void commit() { file_.commit(); }
  uint64_t frames_written() const { return frames_written_.load(std::memory_order_relaxed); }

 private:
  // What goes to ffmpeg for one retrace: the sound since the last one, then the frame as 8-bit indices
  // with its palette (none for the sound after the last retrace).
  struct Chunk {
    std::vector<uint8_t> sound;
    std::vector<uint8_t> frame;
  };

  void add_samples(std::span<const float> samples) override;
  Chunk& current();
  void hand_over_current();
  void feed_ffmpeg();
  void end_feeding();

  pc::Machine& machine_;
  io::AtomicFile file_;
  std::unique_ptr<FfmpegProcess> ffmpeg_;
  HandOver<Chunk> hand_over_;
  std::unique_ptr<Chunk> current_;  // machine thread only
  std::atomic<uint64_t> frames_written_{0};
  std::atomic<bool> failed_{false};
  std::thread feeder_;
};

}  // namespace host
