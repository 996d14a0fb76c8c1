#pragma once
// The sound files a run writes as it goes, whichever host runs it: --wav renders the music at the chip's
// own 49,716 Hz, --dro and --vgm keep its register writes. They are written whole when the run ends.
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
  // Throws SetupError when the folder of a file is not there.
  explicit AudioFiles(const Options& options);
  bool empty() const { return files_.empty(); }

  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    for (const auto& file : files_) file->opl_write(time, reg, value);
  }
  // Writes every file for a run that ended at `end`; the first that failed, as a sentence, if any did.
  std::optional<std::string> finish(pc::VirtualTime end);

 private:
  std::vector<std::unique_ptr<audio::OplStream>> files_;
};

}  // namespace host
