#pragma once
// Writes the frames of chosen retraces as indexed PNG files named by retrace number, each file whole or
// not at all. A failed write stops the run; the error is kept for the host to report.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/frame.h"
#include "host/options.h"
#include "pc/machine.h"

namespace host {

class FrameWriter : public pc::MachineListener {
 public:
  // Creates the folder when it is missing; throws SetupError when it cannot.
  FrameWriter(std::filesystem::path folder, FrameSelection selection, pc::Machine& machine);

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;

  static std::string file_name(uint64_t retrace_number);
  uint64_t frames_written() const { return frames_written_; }
  const std::optional<std::string>& error() const { return error_; }

 private:
  bool selected(uint64_t retrace_number);

  std::filesystem::path folder_;
  FrameSelection selection_;
  pc::Machine& machine_;
  std::size_t next_listed_ = 0;
  std::unique_ptr<Frame> last_written_;
  uint64_t frames_written_ = 0;
  std::optional<std::string> error_;
};

}  // namespace host
