// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/palette_fade.h"

namespace {

// Stops on equality, so repeated steps settle on the target without overshooting: 10 toward 12
// goes 11, 12, 12.
void step_toward(uint8_t& current, uint8_t target) {
  if (target < current)
    --current;
  else if (target > current)
    ++current;
}

}  // namespace

void palette_step(RgbTriple* current, const uint8_t* target) {
  // A triple is three unpadded bytes, so one loop covers all 96 components.
  auto* components = reinterpret_cast<uint8_t*>(current);
  for (int i = 0; i < FADE_ENTRIES * 3; ++i) step_toward(components[i], target[i]);
}

void palette_step(RgbTriple* current, const RgbTriple* target) {
  palette_step(current, reinterpret_cast<const uint8_t*>(target));
}
