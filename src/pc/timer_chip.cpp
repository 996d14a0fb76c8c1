// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/timer_chip.h"

namespace pc {

// Relies on reload_ being declared before next_expiry_, so period() already sees the standard
// count.
TimerChip::TimerChip() : next_expiry_(period()) {}

void TimerChip::write_control(uint8_t value, VirtualTime now) {
  if ((value >> 6) != 0) return;  // only channel 0 is modelled
  uint8_t access = (value >> 4) & 3;
  if (access == 0) {  // counter latch command
    // A second latch command is ignored until the first latched value has been read out.
    if (!latch_valid_) {
      latched_ = current_count(now);
      latch_valid_ = true;
      latch_high_next_ = false;
    }
    return;
  }
  access_ = access;
  uint8_t mode = (value >> 1) & 7;
  mode_ = mode > 5 ? static_cast<uint8_t>(mode & 3) : mode;  // 6 and 7 alias modes 2 and 3
  // A new control word drops a half-written low and high pair.
  expecting_high_ = false;
  latch_valid_ = false;
}

void TimerChip::write_data(uint8_t value, VirtualTime now) {
  switch (access_) {
    case 1:
      pending_count_ = value;
      load(now);
      break;
    case 2:
      pending_count_ = static_cast<uint16_t>(value << 8);
      load(now);
      break;
    default:
      if (!expecting_high_) {
        pending_count_ = value;
        expecting_high_ = true;
      } else {
        pending_count_ = static_cast<uint16_t>(pending_count_ | (value << 8));
        expecting_high_ = false;
        load(now);
      }
  }
}

void TimerChip::load(VirtualTime now) {
  reload_ = pending_count_ == 0 ? STANDARD_COUNT : pending_count_;
  loaded_at_ = now;
  next_expiry_ = now + period();
}

uint8_t TimerChip::read_data(VirtualTime now) {
  uint16_t value = latch_valid_ ? latched_ : current_count(now);
  bool high = latch_high_next_;
  if (access_ == 3) {
    latch_high_next_ = !latch_high_next_;
    // The high byte completes the pair and releases the latch.
    if (high) latch_valid_ = false;
  } else {
    latch_valid_ = false;
    high = access_ == 2;
  }
  return static_cast<uint8_t>(high ? value >> 8 : value & 0xFF);
}

// loaded_at_ stays put when a period expires; the remainders below bring the elapsed clocks back
// into the current run.
uint16_t TimerChip::current_count(VirtualTime now) const {
  int64_t elapsed = (now - loaded_at_) / UNITS_PER_PIT_CLOCK;
  if (elapsed < 0) elapsed = 0;
  int64_t count;
  if (mode_ == 3) {
    // Square wave: the counter runs down twice per period, by two per clock, from the even part of
    // the reload value.
    int64_t half = reload_ / 2;
    // A reload value of 1 would otherwise divide by zero below.
    if (half == 0) half = 1;
    // With reload 1000 and 600 clocks elapsed, 600 % 500 = 100, so the count is 1000 - 200 = 800.
    count = static_cast<int64_t>(reload_ & ~1u) - 2 * (elapsed % half);
  } else {
    count = static_cast<int64_t>(reload_) - elapsed % reload_;
  }
  return static_cast<uint16_t>(count);  // 65536 reads as 0, as on the chip
}

}  // namespace pc
