#include "vga/palette.h"

#include "pc/services.h"

namespace {

constexpr uint16_t DAC_WRITE_INDEX = 0x3C8;
constexpr uint16_t DAC_DATA = 0x3C9;

}  // namespace

void set_dac_block(const RgbTriple* rgb, uint8_t first, uint16_t count) {
  pc::record("set_dac_block", {first, count});
  pc::cli();
  pc::outb(DAC_WRITE_INDEX, first);
  for (uint16_t i = 0; i < count; ++i) {
    pc::outb(DAC_DATA, rgb[i].red);
    pc::outb(DAC_DATA, rgb[i].green);
    pc::outb(DAC_DATA, rgb[i].blue);
  }
  pc::sti();
}

void set_dac_colour(const RgbTriple* rgb, uint8_t index) { set_dac_block(rgb, index, 1); }
