// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing colours into the VGA's DAC through its index and data ports.
#include <cstdint>

// One colour as the DAC takes it: 6-bit red, green and blue (0..63). A palette is such triples back to
// back, 768 bytes for 256 colours.
struct RgbTriple {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};
static_assert(sizeof(RgbTriple) == 3);

void set_dac_colour(const RgbTriple* rgb, uint8_t index);
// Writes count (1..256) consecutive entries from first; interrupts stay off for the whole upload.
void set_dac_block(const RgbTriple* rgb, uint8_t first, uint16_t count);
// The same from palette bytes as files store them (red, green, blue, 3 bytes a colour), such as a
// palette in the load buffer.
void set_dac_block(const uint8_t* components, uint8_t first, uint16_t count);
