#include "vga/palette.h"

#include "pc/ports.h"
#include "pc/services.h"

void set_dac_block(const RgbTriple* rgb, uint8_t first, uint16_t count) {
  pc::record("set_dac_block", {first, count});
  pc::cli();
  pc::outb(pc::DAC_WRITE_INDEX_PORT, first);
  for (uint16_t i = 0; i < count; ++i) {
    pc::outb(pc::DAC_DATA_PORT, rgb[i].red);
    pc::outb(pc::DAC_DATA_PORT, rgb[i].green);
    pc::outb(pc::DAC_DATA_PORT, rgb[i].blue);
  }
  pc::sti();
}

void set_dac_colour(const RgbTriple* rgb, uint8_t index) { set_dac_block(rgb, index, 1); }
