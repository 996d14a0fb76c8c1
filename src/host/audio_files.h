#pragma once
// The sound files a run writes as it goes, whichever host runs it: --wav renders the music at the chip's
// own 49,716 Hz, --dro and --vgm keep its register writes. Each is written aside as the run goes and put
// in place when it ends.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/opl_stream.h"
#include "host/options.h"
#include "pc/machine.h"

namespace host {

class AudioFiles final : public pc::MachineListener {
 public:
  // Throws SetupError when a file cannot be made (its folder is not there, or not writable).
  AudioFiles(const Options& options, pc::Machine& machine);
  bool empty() const { return files_.empty(); }

  // A failed write stops the run; finish() reports it.
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Completes every file for a run that ended at `end`; the first failure, as a sentence, if any.
  std::optional<std::string> finish(pc::VirtualTime end);
  uint64_t bytes_written() const;

 private:
  pc::Machine& machine_;
  std::vector<std::unique_ptr<audio::OplFile>> files_;
  std::optional<std::string> error_;
};

}  // namespace host
