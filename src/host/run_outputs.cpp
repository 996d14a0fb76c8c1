#include "host/run_outputs.h"

namespace host {

RunOutputs::RunOutputs(const Options& options, pc::Machine& machine) {
  if (options.frames_dir) frames_ = std::make_unique<FrameWriter>(*options.frames_dir, options.frames, machine);
}

void RunOutputs::attach(ListenerFanout& fanout) {
  if (frames_) fanout.add(*frames_);
}

std::optional<std::string> RunOutputs::error() const {
  if (frames_ && frames_->error()) return frames_->error();
  return std::nullopt;
}

}  // namespace host
