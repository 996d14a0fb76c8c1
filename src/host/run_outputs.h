#pragma once
// The files a run writes as the show goes on, whichever host runs it.
#include <memory>
#include <optional>
#include <string>

#include "host/audio_files.h"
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
  // Writes the files that are written whole at the end (the sound files), for a run that ended at `end`.
  void finish(pc::VirtualTime end);
  // What went wrong with an output during the run (which stopped it then), if anything.
  std::optional<std::string> error() const;

 private:
  std::unique_ptr<FrameWriter> frames_;
  AudioFiles audio_files_;
  std::optional<std::string> audio_error_;
};

}  // namespace host
