// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/dissolve.h"

#include "pc/screen.h"
#include "pc/services.h"
#include "vga/display_cost.h"

namespace {

constexpr uint16_t FRAME_BYTES = pc::SCREEN_BYTES;
// Pixels charged at a time: small enough that a retrace inside the dissolve shows it partly done.
constexpr int PIXELS_PER_CHARGE = 256;
static_assert(FRAME_BYTES % PIXELS_PER_CHARGE == 0);

}  // namespace

void dissolve_to_screen(const uint8_t* source, uint16_t start_state) {
  pc::record("dissolve_to_screen");
  uint8_t* screen = pc::display_memory();
  uint16_t state = start_state;
  for (int done = 0; done < FRAME_BYTES; done += PIXELS_PER_CHARGE) {
    for (int i = 0; i < PIXELS_PER_CHARGE; ++i) {
      do state = next_dissolve_state(state);
      while (state >= FRAME_BYTES);
      screen[state] = source[state];
    }
    charge_dissolve_to(screen, PIXELS_PER_CHARGE);
  }
}
