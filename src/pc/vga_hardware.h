// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VGA as the show sees it: 64 KiB of display memory at segment A000h (mode 13h shows the first
// 64000 bytes, row after row), the 256-entry DAC with its index and data ports, the CRTC registers, and
// the video BIOS's mode state.
#include <array>
#include <cstdint>

#include "pc/screen.h"

namespace pc {

inline constexpr uint8_t BIOS_MODE_TEXT = 0x03;
inline constexpr uint8_t BIOS_MODE_13H = 0x13;

using Dac = std::array<uint8_t, 256 * 3>;

// The video BIOS's default 256-colour table for mode 13h, 6-bit components.
const Dac& bios_default_dac();

class VgaHardware {
 public:
  VgaHardware();

  uint8_t* memory() { return memory_.data(); }
  const uint8_t* memory() const { return memory_.data(); }
  const Dac& dac() const { return dac_; }
  Dac& dac() { return dac_; }
  uint8_t bios_mode() const { return bios_mode_; }
  bool shows_mode_13h() const { return bios_mode_ == BIOS_MODE_13H; }

  // Video BIOS service 00h: bit 7 of the mode keeps display memory as it is.
  void bios_set_mode(uint8_t mode);

  void write_dac_write_index(uint8_t index);
  void write_dac_read_index(uint8_t index);
  void write_dac_data(uint8_t value);
  uint8_t read_dac_data();
  void write_crtc_index(uint8_t index) { crtc_index_ = index; }
  void write_crtc_data(uint8_t value);
  uint8_t read_crtc_index() const { return crtc_index_; }
  uint8_t read_crtc_data() const;
  uint8_t crtc_register(uint8_t index) const { return crtc_[index % crtc_.size()]; }

 private:
  std::array<uint8_t, DISPLAY_MEMORY_BYTES> memory_{};
  Dac dac_{};
  uint8_t bios_mode_ = BIOS_MODE_TEXT;
  uint8_t dac_write_index_ = 0, dac_write_component_ = 0;
  uint8_t dac_read_index_ = 0, dac_read_component_ = 0;
  std::array<uint8_t, 25> crtc_{};
  uint8_t crtc_index_ = 0;
};

}  // namespace pc
