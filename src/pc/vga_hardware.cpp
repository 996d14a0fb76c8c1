// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/vga_hardware.h"

#include <algorithm>

namespace pc {
namespace {

Dac make_bios_default_dac() {
  Dac dac{};
  auto set = [&dac](int index, int r, int g, int b) {
    dac[index * 3] = static_cast<uint8_t>(r);
    dac[index * 3 + 1] = static_cast<uint8_t>(g);
    dac[index * 3 + 2] = static_cast<uint8_t>(b);
  };
  static constexpr uint8_t ega[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
      {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
      {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
      {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F}};
  for (int i = 0; i < 16; ++i) set(i, ega[i][0], ega[i][1], ega[i][2]);
  static constexpr uint8_t greys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                        0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
  for (int i = 0; i < 16; ++i) set(16 + i, greys[i], greys[i], greys[i]);
  // Nine hue circles of 24 colours over five levels each; a circle is given as level numbers (r, g, b).
  static constexpr uint8_t levels[9][5] = {
      {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
      {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
      {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10}};
  static constexpr uint8_t circle[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                            {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                            {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                            {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  for (int group = 0; group < 9; ++group) {
    for (int hue = 0; hue < 24; ++hue) {
      const uint8_t* l = levels[group];
      set(32 + group * 24 + hue, l[circle[hue][0]], l[circle[hue][1]], l[circle[hue][2]]);
    }
  }
  return dac;  // 248..255 stay black
}

// CRTC registers 00h-18h of mode 13h, as the BIOS loads them. Register 11h (Vertical Retrace End) is 8Eh:
// bit 7 set (registers 0-7 write-protected), bit 5 clear (the vertical retrace interrupt enabled), bit 4
// clear, retrace ending on line 14. The model keeps only what is written and read back, and the show
// reads only register 11h, so every mode the BIOS sets loads this one table: a text mode's own values
// would never be seen.
constexpr std::array<uint8_t, 25> MODE_13H_CRTC = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00,
                                                   0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9C, 0x8E,
                                                   0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF};

}  // namespace

const Dac& bios_default_dac() {
  static const Dac table = make_bios_default_dac();
  return table;
}

VgaHardware::VgaHardware() : crtc_(MODE_13H_CRTC) {}

void VgaHardware::bios_set_mode(uint8_t mode) {
  bool keep_memory = (mode & 0x80) != 0;
  bios_mode_ = mode & 0x7F;
  if (!keep_memory) memory_.fill(0);
  dac_ = bios_default_dac();
  crtc_ = MODE_13H_CRTC;  // for every mode: see MODE_13H_CRTC
  dac_write_index_ = dac_write_component_ = dac_read_index_ = dac_read_component_ = 0;
}

void VgaHardware::write_dac_write_index(uint8_t index) {
  dac_write_index_ = index;
  dac_write_component_ = 0;
}

void VgaHardware::write_dac_read_index(uint8_t index) {
  dac_read_index_ = index;
  dac_read_component_ = 0;
}

void VgaHardware::write_dac_data(uint8_t value) {
  dac_[dac_write_index_ * 3 + dac_write_component_] = value & 0x3F;
  if (++dac_write_component_ == 3) {
    dac_write_component_ = 0;
    ++dac_write_index_;  // wraps from 255 to 0, as the DAC does
  }
}

uint8_t VgaHardware::read_dac_data() {
  uint8_t value = dac_[dac_read_index_ * 3 + dac_read_component_];
  if (++dac_read_component_ == 3) {
    dac_read_component_ = 0;
    ++dac_read_index_;
  }
  return value;
}

void VgaHardware::write_crtc_data(uint8_t value) {
  if (crtc_index_ < crtc_.size()) crtc_[crtc_index_] = value;
}

uint8_t VgaHardware::read_crtc_data() const { return crtc_index_ < crtc_.size() ? crtc_[crtc_index_] : 0xFF; }

}  // namespace pc
