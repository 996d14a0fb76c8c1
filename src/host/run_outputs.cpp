#include "host/run_outputs.h"

namespace host {

RunOutputs::RunOutputs(const Options& options, pc::Machine& machine) : audio_files_(options) {
  if (options.frames_dir) frames_ = std::make_unique<FrameWriter>(*options.frames_dir, options.frames, machine);
}

void RunOutputs::attach(ListenerFanout& fanout) {
  if (frames_) fanout.add(*frames_);
  if (!audio_files_.empty()) fanout.add(audio_files_);
}

void RunOutputs::finish(pc::VirtualTime end) { audio_error_ = audio_files_.finish(end); }

std::optional<std::string> RunOutputs::error() const {
  if (frames_ && frames_->error()) return frames_->error();
  return audio_error_;
}

}  // namespace host
