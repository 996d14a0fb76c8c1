// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random dissolve: a 320 x 200 frame copied onto the screen pixel by pixel in a scrambled order.
#include <cstdint>

// The dissolve's generator. It has full period, so 65536 steps visit every 16-bit value once.
constexpr uint16_t next_dissolve_state(uint16_t state) { return static_cast<uint16_t>(17u * state + 87u); }

// Copies the 64000-byte frame onto the screen, offset by offset in the order of the generator from
// start_state (values of 64000 and above are stepped over). Any start copies the whole frame.
void dissolve_to_screen(const uint8_t* source, uint16_t start_state = 0);
