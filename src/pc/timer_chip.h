// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Channel 0 of the 8253/8254 programmable interval timer, as the show drives it through ports 40h and
// 43h: a control word selects the access mode and counting mode, the low and high count bytes follow, and
// writing the high byte (re)starts the period from that moment. A latch command freezes the current count
// for two reads. The channel raises IRQ 0 at the end of every period.
#include <cstdint>

#include "pc/virtual_time.h"

namespace pc {

class TimerChip {
 public:
  static constexpr uint32_t STANDARD_COUNT = 65536;

  TimerChip();

  void write_control(uint8_t value, VirtualTime now);
  void write_data(uint8_t value, VirtualTime now);
  uint8_t read_data(VirtualTime now);

  uint8_t mode() const { return mode_; }
  // The reload value in effect, 1..65536 (a written count of 0 means 65536).
  uint32_t reload() const { return reload_; }
  VirtualTime period() const { return static_cast<VirtualTime>(reload_) * UNITS_PER_PIT_CLOCK; }
  // When the next IRQ 0 is due: one period after the last count load, or after the last expiry.
  VirtualTime next_expiry() const { return next_expiry_; }
  // Moves next_expiry on by one period; called when the machine delivers an expiry.
  void expire() { next_expiry_ += period(); }
  // The count as the chip would show it at that moment (mode 3 counts down by two per clock).
  uint16_t current_count(VirtualTime now) const;

 private:
  void load(VirtualTime now);

  uint8_t mode_ = 3;
  uint8_t access_ = 3;  // 1 low byte only, 2 high byte only, 3 low then high
  uint32_t reload_ = STANDARD_COUNT;
  VirtualTime loaded_at_ = 0;
  VirtualTime next_expiry_;
  uint16_t pending_count_ = 0;
  bool expecting_high_ = false;
  uint16_t latched_ = 0;
  bool latch_valid_ = false;
  bool latch_high_next_ = false;
};

}  // namespace pc
