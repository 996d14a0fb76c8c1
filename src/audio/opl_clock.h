// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a moment of virtual time falls on a sample clock. Every conversion is exact integer arithmetic,
// so a register write lands on the same sample however long the run has been going.
#include <cstdint>

#include "pc/virtual_time.h"

namespace audio {

// The OPL2's own output rate: its 3,579,545 Hz crystal divided by 72, as the chip's users round it.
inline constexpr int64_t OPL_SAMPLE_RATE = 49'716;

// Index of the first sample of a clock of `rate` Hz that starts at or after `time`: sample k starts at
// k / rate seconds, so a write at that exact moment is heard from sample k on.
constexpr int64_t first_sample_at_or_after(pc::VirtualTime time, int64_t rate) {
  // Split the time into whole seconds and a remainder so that no product leaves 64 bits.
  const int64_t seconds = time / pc::UNITS_PER_SECOND;
  const int64_t rest = time % pc::UNITS_PER_SECOND;
  return seconds * rate + (rest * rate + pc::UNITS_PER_SECOND - 1) / pc::UNITS_PER_SECOND;
}

// Index of the sample of a clock of `rate` Hz that is running at `time` (the last one started).
constexpr int64_t sample_running_at(pc::VirtualTime time, int64_t rate) {
  const int64_t seconds = time / pc::UNITS_PER_SECOND;
  const int64_t rest = time % pc::UNITS_PER_SECOND;
  return seconds * rate + rest * rate / pc::UNITS_PER_SECOND;
}

}  // namespace audio
