// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which part of the OPL2 a register number addresses.
#include <cstdint>
#include <optional>

#include "pc/opl2_registers.h"

namespace audio {

using pc::OPL_FEEDBACK_BASE;
using pc::OPL_RHYTHM;
using pc::OPL_RHYTHM_DEPTH_BITS;
using pc::OPL_TEST;
using pc::OPL_WAVEFORM_BASE;
using pc::OPL_WAVEFORM_SELECT_ENABLE;

// The channel (0-8) whose operator or channel register this is, or nothing for the chip-wide registers
// and for numbers that address nothing.
std::optional<int> register_channel(uint8_t reg);
// True for the 22 waveform registers 0xE0-0xF5 that belong to an operator.
bool is_waveform_register(uint8_t reg);
// True for every register number that an OPL2 has (writes to the others change nothing).
bool is_opl2_register(uint8_t reg);

// An OPL3 emulator in OPL3 mode stands in for an OPL2 with channels 0-4 on its left output and 5-8 on
// its right: the value to send in place of `value` for register `reg`. Only 0xC0-0xC8 change: their
// bits 4-7, which an OPL2 ignores, become the output routing.
uint8_t with_split_output(uint8_t reg, uint8_t value);

}  // namespace audio
