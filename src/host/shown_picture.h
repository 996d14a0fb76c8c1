// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shown picture: the 64000 bytes of display memory that mode 13h shows and the DAC, as they were at
// the start of a retrace. The window draws it, and --frames, --video and F12 write it; it is what "frame"
// means in the hosts.
#include <array>
#include <cstdint>

#include "io/png_image.h"
#include "pc/vga_hardware.h"

namespace host {

struct ShownPicture {
  uint64_t retrace = 0;
  std::array<uint8_t, pc::SCREEN_BYTES> pixels{};
  pc::Dac dac{};

  void capture(uint64_t retrace_number, const pc::VgaHardware& vga);
  // Whether the VGA shows the same picture in the same colours.
  bool shows_same(const pc::VgaHardware& vga) const;
};

// The picture as an indexed 320 x 200 image, its palette widened from the DAC's 6 bits.
io::IndexedImage indexed_image(const ShownPicture& picture);

}  // namespace host
