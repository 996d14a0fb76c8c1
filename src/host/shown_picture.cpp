// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shown_picture.h"

#include <algorithm>

namespace host {

// Copies the pixels and the DAC out of the VGA, so the picture stays as it was while the machine
// draws on.
void ShownPicture::capture(uint64_t retrace_number, const pc::VgaHardware& vga) {
  retrace = retrace_number;
  std::copy_n(vga.memory(), pc::SCREEN_BYTES, pixels.begin());
  dac = vga.dac();
}

// The retrace number is left out. The DAC counts too, so a fade over unchanged pixels is a
// different picture.
bool ShownPicture::shows_same(const pc::VgaHardware& vga) const {
  return dac == vga.dac() && std::equal(pixels.begin(), pixels.end(), vga.memory());
}

io::IndexedImage indexed_image(const ShownPicture& picture) {
  return io::IndexedImage{pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT,
                          std::vector<uint8_t>(picture.pixels.begin(), picture.pixels.end()),
                          io::palette_from_dac(picture.dac.data())};
}

}  // namespace host
