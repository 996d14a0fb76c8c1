// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/picture_mailbox.h"

#include <utility>

namespace host {

PictureMailbox::PictureMailbox(std::function<void()> on_new_picture)
    : on_new_picture_(std::move(on_new_picture)), slot_(std::make_unique<ShownPicture>()) {}

void PictureMailbox::on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) {
  // A hold shows the same picture for hundreds of retraces; the display need not hear of them.
  if (last_put_ && last_put_->shows_same(vga)) return;
  if (!last_put_) last_put_ = std::make_unique<ShownPicture>();
  last_put_->capture(retrace_number, vga);
  bool was_fresh;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    *slot_ = *last_put_;
    was_fresh = std::exchange(fresh_, true);
  }
  if (!was_fresh && on_new_picture_) on_new_picture_();
}

bool PictureMailbox::take(ShownPicture& picture) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!fresh_) return false;
  std::swap(picture, *slot_);
  fresh_ = false;
  return true;
}

}  // namespace host
