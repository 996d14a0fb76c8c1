#include "audio/opl_registers.h"

namespace audio {
namespace {

// Operator slots run 0-21 within each 32-register group; slots 6, 7, 14, 15 and 22 on are not wired.
std::optional<int> operator_slot_channel(int slot) {
  if (slot > 21 || slot % 8 > 5) return std::nullopt;
  return (slot / 8) * 3 + slot % 8 % 3;
}

}  // namespace

std::optional<int> register_channel(uint8_t reg) {
  const bool operator_group = (reg >= 0x20 && reg < 0xA0) || reg >= 0xE0;
  if (operator_group) return operator_slot_channel(reg & 0x1F);
  const int base = reg & 0xF0;
  const int channel = reg & 0x0F;
  if ((base == 0xA0 || base == 0xB0 || base == 0xC0) && channel <= 8) return channel;
  return std::nullopt;
}

bool is_waveform_register(uint8_t reg) { return reg >= REG_WAVEFORM_BASE && register_channel(reg).has_value(); }

bool is_opl2_register(uint8_t reg) {
  switch (reg) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x08:
    case REG_RHYTHM:
      return true;
    default:
      return register_channel(reg).has_value();
  }
}

uint8_t with_split_output(uint8_t reg, uint8_t value) {
  constexpr uint8_t OUTPUT_LEFT = 0x10;
  constexpr uint8_t OUTPUT_RIGHT = 0x20;
  if (reg < REG_FEEDBACK_BASE || reg > REG_FEEDBACK_BASE + 8) return value;
  return (value & 0x0F) | (reg - REG_FEEDBACK_BASE < 5 ? OUTPUT_LEFT : OUTPUT_RIGHT);
}

}  // namespace audio
