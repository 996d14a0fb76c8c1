// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/opl_registers.h"

namespace audio {
namespace {

// Operator slots run 0-21 within each 32-register group; slots 6, 7, 14, 15 and 22 on are not wired.
std::optional<int> operator_slot_channel(int slot) {
  // The column test catches 6, 7, 14 and 15; the upper bound catches 22 to 31.
  if (slot > 21 || slot % 8 > 5) return std::nullopt;
  // A row of eight slots serves three channels, and columns 3 to 5 are the second operators of the
  // channels in columns 0 to 2: slot 12 is row 1, column 4, so channel 3 + 1 = 4.
  return (slot / 8) * 3 + slot % 8 % 3;
}

}  // namespace

std::optional<int> register_channel(uint8_t reg) {
  const bool operator_group =
      (reg >= pc::OPL_CHARACTER_BASE && reg < pc::OPL_FREQUENCY_LOW_BASE) || reg >= OPL_WAVEFORM_BASE;
  // The low five bits are the slot: 0xF5 gives 21, which is channel 8.
  if (operator_group) return operator_slot_channel(reg & 0x1F);
  const int base = reg & 0xF0;
  const int channel = reg & 0x0F;
  if ((base == pc::OPL_FREQUENCY_LOW_BASE || base == pc::OPL_KEY_ON_BASE || base == OPL_FEEDBACK_BASE) &&
      channel <= 8) {
    return channel;
  }
  return std::nullopt;
}

bool is_waveform_register(uint8_t reg) { return reg >= OPL_WAVEFORM_BASE && register_channel(reg).has_value(); }

bool is_opl2_register(uint8_t reg) {
  switch (reg) {
    case OPL_TEST:
    case pc::OPL_TIMER1:
    case pc::OPL_TIMER2:
    case pc::OPL_TIMER_CONTROL:
    case pc::OPL_CSM_KEY_SPLIT:
    case OPL_RHYTHM:
      return true;
    default:
      return register_channel(reg).has_value();
  }
}

uint8_t with_split_output(uint8_t reg, uint8_t value) {
  constexpr uint8_t OUTPUT_LEFT = 0x10;
  constexpr uint8_t OUTPUT_RIGHT = 0x20;
  if (reg < OPL_FEEDBACK_BASE || reg > OPL_FEEDBACK_BASE + 8) return value;
  // The low four bits pass unchanged: 0x0E for 0xC5 becomes 0x2E.
  return (value & 0x0F) | (reg - OPL_FEEDBACK_BASE < 5 ? OUTPUT_LEFT : OUTPUT_RIGHT);
}

}  // namespace audio
