#include "vga/palette_fade.h"

namespace {

void step_toward(uint8_t& current, uint8_t target) {
  if (target < current)
    --current;
  else if (target > current)
    ++current;
}

}  // namespace

void palette_step(RgbTriple* current, const RgbTriple* target) {
  for (int i = 0; i < FADE_ENTRIES; ++i) {
    step_toward(current[i].red, target[i].red);
    step_toward(current[i].green, target[i].green);
    step_toward(current[i].blue, target[i].blue);
  }
}
