// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/video_recording.h"

#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "audio/header_fields.h"
#include "audio/opl_clock.h"
#include "audio/pcm16.h"
#include "host/setup_error.h"
#include "io/png_image.h"

namespace host {
namespace {

// About 1 MB of frames waiting for ffmpeg at most: beyond it the show waits for ffmpeg.
constexpr std::size_t CHUNKS_WAITING = 16;
// The indices and the palette that ffmpeg's rawvideo pal8 takes as one frame.
constexpr std::size_t PAL8_FRAME_BYTES = pc::SCREEN_BYTES + 256 * 4;

// One raw input on a pipe, described by `format`. Raw and fully described, it need not be looked into
// before ffmpeg starts: a long look at one pipe would wait for data that the other pipe holds back.
void add_raw_input(std::vector<std::string>& arguments, std::initializer_list<std::string> format,
                   const std::string& pipe) {
  arguments.insert(arguments.end(), format);
  arguments.insert(arguments.end(),
                   {"-probesize", "32", "-analyzeduration", "0", "-thread_queue_size", "64", "-i", pipe});
}

std::vector<std::string> input_arguments() {
  const std::string frame_size = std::to_string(pc::SCREEN_WIDTH) + "x" + std::to_string(pc::SCREEN_HEIGHT);
  std::vector<std::string> arguments = {"-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
  add_raw_input(arguments,
                {"-f", "rawvideo", "-pixel_format", "pal8", "-video_size", frame_size, "-framerate", RETRACE_RATE},
                "pipe:3");
  add_raw_input(arguments, {"-f", "s16le", "-sample_rate", std::to_string(audio::OPL_SAMPLE_RATE), "-ac", "1"},
                "pipe:4");
  arguments.insert(arguments.end(), {"-map", "0:v:0", "-map", "1:a:0"});
  return arguments;
}

std::unique_ptr<FfmpegProcess> start_ffmpeg(const std::filesystem::path& file, VideoKind kind, int scale,
                                            const std::filesystem::path& output, const pc::Machine& machine) {
  std::optional<std::filesystem::path> ffmpeg = find_ffmpeg();
  if (!ffmpeg)
    throw SetupError("cannot record " + file.string() + ": ffmpeg is not installed (the ffmpeg package has it)");
  try {
    return std::make_unique<FfmpegProcess>(*ffmpeg, ffmpeg_arguments(kind, scale, output),
                                           [&machine] { return machine.stop_requested(); });
  } catch (const std::runtime_error& e) {
    throw SetupError("cannot record " + file.string() + ": " + e.what());
  }
}

io::AtomicFile file_beside(const std::filesystem::path& file) {
  try {
    return io::AtomicFile(file);
  } catch (const std::runtime_error& e) {
    throw SetupError(e.what());
  }
}

}  // namespace

std::vector<std::string> ffmpeg_arguments(VideoKind kind, int scale, const std::filesystem::path& output) {
  std::vector<std::string> arguments = input_arguments();
  // Both are shown at 4:3, as the monitor showed mode 13h, whatever their pixels.
  if (kind == VideoKind::LOSSLESS_MKV) {
    // ZMBV codes each frame as the blocks that changed from the one before, moved by at most 4 pixels,
    // in 8-bit pixels with their palette: most of the show's frames cost a few bytes. A wider search
    // makes the file 2 % smaller at twice the time (bench/README.md).
    arguments.insert(arguments.end(), {"-c:v", "zmbv", "-me_range", "4", "-compression_level", "6", "-c:a", "flac",
                                       "-aspect", "4:3", "-f", "matroska"});
  } else {
    const std::string n = std::to_string(scale);
    arguments.insert(arguments.end(), {"-vf",       "scale=iw*" + n + ":ih*" + n + ":flags=neighbor",
                                       "-c:v",      "libx264",
                                       "-crf",      "18",
                                       "-pix_fmt",  "yuv420p",
                                       "-c:a",      "aac",
                                       "-b:a",      "192k",
                                       "-ar",       "48000",
                                       "-aspect",   "4:3",
                                       "-movflags", "+faststart",
                                       "-f",        "mp4"});
  }
  // Bit-exact encoders and muxer: the container's identifiers are not random, and the same run gives the
  // same file.
  arguments.insert(arguments.end(), {"-flags:v", "+bitexact", "-flags:a", "+bitexact", "-fflags", "+bitexact"});
  arguments.push_back(output.string());
  return arguments;
}

VideoRecording::VideoRecording(const std::filesystem::path& file, int scale, RunSound& sound, pc::Machine& machine)
    : machine_(machine),
      file_(file_beside(file)),
      ffmpeg_(start_ffmpeg(file, *video_kind(file), scale, file_.temporary(), machine)),
      hand_over_(CHUNKS_WAITING),
      feeder_([this] { feed_ffmpeg(); }) {
  sound.add(*this);
}

VideoRecording::~VideoRecording() { end_feeding(); }

VideoRecording::Chunk& VideoRecording::current() {
  if (!current_) {
    current_ = hand_over_.empty_item();
    current_->sound.clear();
    current_->frame.clear();
  }
  return *current_;
}

void VideoRecording::hand_over_current() {
  if (current_) hand_over_.put(std::move(current_));
}

void VideoRecording::add_samples(std::span<const float> samples) {
  if (failed_) return;
  std::vector<uint8_t>& sound = current().sound;
  for (float sample : samples) audio::append_u16(sound, static_cast<uint16_t>(audio::to_pcm16(sample)));
}

void VideoRecording::on_retrace(uint64_t, const pc::VgaHardware& vga) {
  if (failed_) return;
  // The sound up to this retrace is in the chunk already (the run's sound renders it before this
  // listener sees the retrace), so it goes first: ffmpeg never waits for sound that a blocked frame
  // holds back.
  // pal8: the frame's indices, then its 256 colours as 32-bit 0xAARRGGBB in this machine's byte order.
  std::vector<uint8_t>& frame = current().frame;
  frame.resize(PAL8_FRAME_BYTES);
  std::memcpy(frame.data(), vga.memory(), pc::SCREEN_BYTES);
  const std::vector<io::Rgb8> palette = io::palette_from_dac(vga.dac().data());
  for (int i = 0; i < 256; ++i) {
    const uint32_t colour = 0xFF000000u | uint32_t{palette[i].r} << 16 | uint32_t{palette[i].g} << 8 | palette[i].b;
    std::memcpy(&frame[pc::SCREEN_BYTES + 4 * i], &colour, 4);
  }
  hand_over_current();
}

void VideoRecording::feed_ffmpeg() {
  while (std::unique_ptr<Chunk> chunk = hand_over_.next()) {
    const std::span<const uint8_t> frame(chunk->frame);
    if (!ffmpeg_->write_audio(chunk->sound) || !ffmpeg_->write_video(frame)) {
      failed_ = true;
      machine_.request_stop();  // before the hand-over stops, as in the frame writer
      hand_over_.stop();
      return;
    }
    if (!frame.empty()) frames_written_.fetch_add(1, std::memory_order_relaxed);
    hand_over_.done(std::move(chunk));
  }
}

void VideoRecording::end_feeding() {
  if (!feeder_.joinable()) return;
  hand_over_.close();
  feeder_.join();
}

std::optional<std::string> VideoRecording::finish() {
  if (!failed_) hand_over_current();
  end_feeding();
  const bool done = ffmpeg_->finish() && !failed_;
  if (!done) return "ffmpeg failed to record " + file_.target().string() + ": " + ffmpeg_->last_message();
  return std::nullopt;
}

}  // namespace host
