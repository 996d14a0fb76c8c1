/*
 * Builds the recorders that a run's options ask for, connects them to the machine's events and
 * completes them at the end. An output not asked for stays a null pointer, or leaves the sound
 * files empty, and the later steps pass over it. Failures come together in error(): trace and
 * frames hold their own, while those of sound and video arrive through finish_error_ once finish()
 * has run.
 */
#include "host/run_outputs.h"

#include <cstdio>

namespace host {

RunOutputs::RunOutputs(const Options& options, pc::Machine& machine, const ShowArchive& archive)
    : audio_files_(options, machine) {
  // The video first: without ffmpeg the run stops before any other output is made.
  if (options.video_file)
    video_ = std::make_unique<VideoRecording>(*options.video_file, options.video_scale.value_or(DEFAULT_VIDEO_SCALE),
                                              options.audio, machine);
  if (options.trace_file) trace_ = std::make_unique<TraceFile>(*options.trace_file, machine, archive.origin);
  if (options.frames_dir) frames_ = std::make_unique<FrameWriter>(*options.frames_dir, options.frames, machine);
}

void RunOutputs::attach(ListenerFanout& fanout) {
  if (trace_) fanout.add(*trace_);
  if (frames_) fanout.add(*frames_);
  if (!audio_files_.empty()) fanout.add(audio_files_);
  if (video_) fanout.add(*video_);
}

void RunOutputs::finish(pc::VirtualTime end) {
  if (frames_) frames_->finish();
  finish_error_ = audio_files_.finish(end);
  if (video_) {
    // The video is finished even when the sound files failed, but the sound's message is the one
    // kept.
    std::optional<std::string> video_error = video_->finish(end);
    if (!finish_error_) finish_error_ = video_error;
  }
}

std::optional<std::string> RunOutputs::error() const {
  if (trace_ && !trace_->error().empty()) return trace_->error();
  if (frames_) {
    if (std::optional<std::string> frames_error = frames_->error()) return frames_error;
  }
  return finish_error_;
}

std::string RunOutputs::written() const {
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (frames_) add(std::to_string(frames_->frames_written()) + " frames");
  if (video_) add("video " + std::to_string(video_->frames_written()) + " frames");
  if (!audio_files_.empty()) {
    char megabytes[32];
    // Megabytes are decimal here: 2,540,000 bytes read as "2.5 MB".
    std::snprintf(megabytes, sizeof megabytes, "%.1f MB", static_cast<double>(audio_files_.bytes_written()) / 1e6);
    add(std::string("sound ") + megabytes);
  }
  return text;
}

}  // namespace host
