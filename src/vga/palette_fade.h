// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One step of a palette fade.
#include "vga/palette.h"

inline constexpr int FADE_ENTRIES = 32;

// Moves every component of the first 32 entries of current one unit toward target, where they differ.
// Changes memory only; the upload to the DAC is the caller's.
void palette_step(RgbTriple* current, const RgbTriple* target);
// The same toward 96 palette bytes as files store them, such as a palette in the load buffer.
void palette_step(RgbTriple* current, const uint8_t* target);
