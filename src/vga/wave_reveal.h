// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wave reveal: a picture rises into place from the bottom of the screen, swaying along a cosine,
// and the sway dies away.
#include <array>
#include <cstdint>

inline constexpr int WAVE_TABLE_ENTRIES = 512;

// Entry k = -15 + 30 * cos(2 pi k / 512), rounded toward zero: 15 at k = 0, -45 at k = 256.
extern const std::array<int16_t, WAVE_TABLE_ENTRIES> wave_table;

// Draws screen rows 15 to 199 from a frame of 320-byte rows (at least 151 of them), one cycle per
// retrace, until the wave has settled or abort_requested is set.
void wave_reveal(const uint8_t* source);

// Copies one 320-byte row: the reveal's worker.
void copy_row(uint8_t* destination, const uint8_t* source);
