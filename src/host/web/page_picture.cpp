// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_picture.h"

#include "io/png_image.h"

namespace host::web {

void picture_from_vga(const pc::VgaHardware& vga, RgbaPicture& out) {
  std::array<uint32_t, 256> colours;
  const pc::Dac& dac = vga.dac();
  // Widening the 256 colours once leaves a single table lookup for each of the 64000 pixels. The
  // DAC holds three bytes a colour, so colour 5 starts at byte 15.
  for (size_t i = 0; i < colours.size(); ++i) {
    // Little-endian RGBA: red in the lowest byte, alpha opaque.
    colours[i] = 0xFF000000u | uint32_t{io::widen_dac_component(dac[i * 3])} |
                 uint32_t{io::widen_dac_component(dac[i * 3 + 1])} << 8 |
                 uint32_t{io::widen_dac_component(dac[i * 3 + 2])} << 16;
  }
  const uint8_t* pixels = vga.memory();
  for (int i = 0; i < pc::SCREEN_BYTES; ++i) {
    const uint32_t colour = colours[pixels[i]];
    // Shifts give the canvas its byte order whatever the processor's. Pixel 2 fills bytes 8 to 11.
    out[i * 4] = static_cast<uint8_t>(colour);
    out[i * 4 + 1] = static_cast<uint8_t>(colour >> 8);
    out[i * 4 + 2] = static_cast<uint8_t>(colour >> 16);
    out[i * 4 + 3] = 0xFF;
  }
}

uint32_t picture_hash(const RgbaPicture& picture) {
  uint32_t hash = 2166136261u;
  for (int i = 0; i < PICTURE_BYTES; ++i) {
    if (i % 4 == 3) continue;  // alpha is always opaque
    // The product wraps modulo 2^32, as the hash requires, and the xor must come before the
    // multiplication.
    hash = (hash ^ picture[i]) * 16777619u;
  }
  return hash;
}

}  // namespace host::web
