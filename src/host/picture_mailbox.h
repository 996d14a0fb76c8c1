// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One slot between the machine thread, which puts in the newest picture that differs from the last one,
// and the display, which takes it when it can. Pictures the display had no time for are simply replaced.
#include <functional>
#include <memory>
#include <mutex>

#include "host/shown_picture.h"
#include "pc/machine.h"

namespace host {

class PictureMailbox : public pc::MachineListener {
 public:
  // on_new_picture runs on the machine thread when the slot fills after it was taken.
  explicit PictureMailbox(std::function<void()> on_new_picture);

  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  // Swaps the newest picture into `picture`; false when none came since the last take.
  bool take(ShownPicture& picture);

 private:
  std::function<void()> on_new_picture_;
  std::unique_ptr<ShownPicture> last_put_;  // machine thread only
  std::mutex mutex_;
  std::unique_ptr<ShownPicture> slot_;
  bool fresh_ = false;
};

}  // namespace host
