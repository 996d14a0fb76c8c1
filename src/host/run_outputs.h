#pragma once
// The files a run writes as the show goes on, whichever host runs it.
#include <memory>
#include <optional>
#include <string>

#include "host/frame_writer.h"
#include "host/listener_fanout.h"
#include "host/options.h"
#include "pc/machine.h"

namespace host {

class RunOutputs {
 public:
  // Throws SetupError when an output cannot be opened.
  RunOutputs(const Options& options, pc::Machine& machine);

  void attach(ListenerFanout& fanout);
  // What went wrong with an output during the run (which stopped it then), if anything.
  std::optional<std::string> error() const;

 private:
  std::unique_ptr<FrameWriter> frames_;
};

}  // namespace host
