// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/keyboard.h"

namespace pc {

bool Keyboard::press(KeyStroke key) {
  if (buffer_.size() >= BIOS_BUFFER_KEYS) return false;
  buffer_.push_back(key);
  return true;
}

uint8_t Keyboard::take_character() {
  if (pending_scan_) {
    uint8_t scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  KeyStroke key = buffer_.front();
  buffer_.pop_front();
  // An extended key {0, 0x48} returns 0 now and leaves 0x48 pending; the next call returns that
  // before it touches the buffer.
  if (key.ascii == 0) pending_scan_ = key.scan;
  return key.ascii;
}

}  // namespace pc
