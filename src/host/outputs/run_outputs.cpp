// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/outputs/run_outputs.h"

#include <cstdio>
#include <stdexcept>

#include "host/outputs/output_paths.h"

namespace host {

namespace {

const Options& unclashing(const Options& options, const ShowArchive& archive) {
  refuse_clashing_outputs(options, archive);
  return options;
}

}  // namespace

RunOutputs::RunOutputs(const Options& options, pc::Machine& machine, const ShowArchive& archive)
    : sound_(options.audio), audio_files_(unclashing(options, archive), machine, sound_) {
  // The video first: without ffmpeg the run stops before any other output is made.
  if (options.video_file)
    video_ = std::make_unique<VideoRecording>(*options.video_file, options.video_scale.value_or(DEFAULT_VIDEO_SCALE),
                                              sound_, machine);
  if (options.trace_file) trace_ = std::make_unique<TraceFile>(*options.trace_file, machine, archive.origin);
  if (options.frames_dir) frames_ = std::make_unique<FrameWriter>(*options.frames_dir, options.frames, machine);
}

// The sound renders each retrace's samples before the video takes that retrace's frame.
void RunOutputs::attach(ListenerFanout& fanout) {
  if (trace_) fanout.add(*trace_);
  if (frames_) fanout.add(*frames_);
  if (!sound_.empty()) fanout.add(sound_);
  if (!audio_files_.empty()) fanout.add(audio_files_);
  if (video_) fanout.add(*video_);
}

// Every output is completed before any is put in place, so that a failure keeps them all out.
void RunOutputs::finish(pc::VirtualTime end, bool run_failed) {
  ended_at_ = end;
  if (frames_) frames_->finish();
  sound_.finish(end);
  if (video_) finish_error_ = video_->finish();
  if (run_failed || error()) return;
  finish_error_ = audio_files_.finish(end);
  if (finish_error_) return;
  try {
    if (trace_) trace_->commit();
    if (video_) video_->commit();
  } catch (const std::runtime_error& e) {
    finish_error_ = e.what();
  }
}

std::optional<std::string> RunOutputs::error() const {
  if (trace_ && !trace_->error().empty()) return trace_->error();
  if (frames_) {
    if (std::optional<std::string> frames_error = frames_->error()) return frames_error;
  }
  if (audio_files_.error()) return audio_files_.error();
  return finish_error_;
}

std::string RunOutputs::written() const {
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (frames_) add(std::to_string(frames_->frames_written()) + " frames");
  if (video_) add("video " + std::to_string(video_->frames_written()) + " frames");
  if (!audio_files_.empty()) {
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.1f MB", static_cast<double>(audio_files_.bytes_written()) / 1e6);
    add(std::string("sound ") + megabytes);
  }
  return text;
}

}  // namespace host
