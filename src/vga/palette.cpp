#include "vga/palette.h"

#include "pc/services.h"

namespace {

constexpr uint16_t DAC_WRITE_INDEX = 0x3C8;
constexpr uint16_t DAC_DATA = 0x3C9;

}  // namespace

void set_dac_block(const uint8_t* components, uint8_t first, uint16_t count) {
  pc::record("set_dac_block", {first, count});
  pc::cli();
  pc::outb(DAC_WRITE_INDEX, first);
  for (uint32_t i = 0; i < uint32_t{count} * 3; ++i) pc::outb(DAC_DATA, components[i]);
  pc::sti();
}

// A triple is three bytes with no padding, so its bytes are the file's bytes.
void set_dac_block(const RgbTriple* rgb, uint8_t first, uint16_t count) {
  set_dac_block(reinterpret_cast<const uint8_t*>(rgb), first, count);
}

void set_dac_colour(const RgbTriple* rgb, uint8_t index) { set_dac_block(rgb, index, 1); }
