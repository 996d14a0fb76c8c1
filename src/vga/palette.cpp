// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/palette.h"

#include "pc/ports.h"
#include "pc/services.h"

void set_dac_block(const uint8_t* components, uint8_t first, uint16_t count) {
  pc::record("set_dac_block", {first, count});
  pc::cli();
  pc::outb(pc::DAC_WRITE_INDEX_PORT, first);
  for (uint32_t i = 0; i < uint32_t{count} * 3; ++i) pc::outb(pc::DAC_DATA_PORT, components[i]);
  pc::sti();
}

// A triple is three bytes with no padding, so its bytes are the file's bytes.
void set_dac_block(const RgbTriple* rgb, uint8_t first, uint16_t count) {
  set_dac_block(reinterpret_cast<const uint8_t*>(rgb), first, count);
}

void set_dac_colour(const RgbTriple* rgb, uint8_t index) { set_dac_block(rgb, index, 1); }
