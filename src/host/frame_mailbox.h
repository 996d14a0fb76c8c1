#pragma once
// One slot between the machine thread, which puts in the newest frame that differs from the last one,
// and the display, which takes it when it can. Frames the display had no time for are simply replaced.
#include <functional>
#include <memory>
#include <mutex>

#include "host/frame.h"
#include "pc/machine.h"

namespace host {

class FrameMailbox : public pc::MachineListener {
 public:
  // on_new_frame runs on the machine thread when the slot fills after it was taken.
  explicit FrameMailbox(std::function<void()> on_new_frame);

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  // Swaps the newest frame into `frame`; false when none came since the last take.
  bool take(Frame& frame);

 private:
  std::function<void()> on_new_frame_;
  std::unique_ptr<Frame> last_put_;  // machine thread only
  std::mutex mutex_;
  std::unique_ptr<Frame> slot_;
  bool fresh_ = false;
};

}  // namespace host
