// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recorded stream of OPL2 register writes and the emulator alone playing it: the benchmarks' measure of
// what the emulator costs, beside which the rest of the sound path is timed.
#include <cstdint>
#include <vector>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "pc/virtual_time.h"

namespace bench {

struct Write {
  pc::VirtualTime time;
  uint8_t reg;
  uint8_t value;
};

// Renders `total_samples` samples at the chip's rate with every write applied before its sample; the
// last block of samples is left in `block`.
inline void play_on_chip(audio::OplChip& chip, const std::vector<Write>& writes, int64_t total_samples,
                         std::vector<int32_t>& block) {
  int64_t done = 0;
  for (const Write& w : writes) {
    const int64_t at = audio::first_sample_at_or_after(w.time, audio::OPL_SAMPLE_RATE);
    if (at > done) {
      block.resize(static_cast<size_t>(at - done));
      chip.generate(block);
      done = at;
    }
    chip.write(w.reg, w.value);
  }
  block.resize(static_cast<size_t>(total_samples - done));
  chip.generate(block);
}

}  // namespace bench
