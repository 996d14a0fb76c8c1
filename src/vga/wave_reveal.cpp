// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/wave_reveal.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "frame/pacing.h"
#include "pc/screen.h"
#include "pc/services.h"
#include "vga/display_cost.h"

namespace {

constexpr int ROW_BYTES = pc::SCREEN_WIDTH;
constexpr int FIRST_ROW = 15;
constexpr int LAST_ROW = 199;
constexpr int RISE_CYCLES = 149;     // t climbs to this and stays there while the sway decays
constexpr int LAST_SHOWN_ROW = 140;  // source rows beyond it are replaced by BLANK_ROW
constexpr int BLANK_ROW = 150;
constexpr int16_t START_AMPLITUDE = 30;
constexpr int16_t AMPLITUDE_STEP = 3;

std::array<int16_t, WAVE_TABLE_ENTRIES> make_wave_table() {
  std::array<int16_t, WAVE_TABLE_ENTRIES> table{};
  for (int k = 0; k < WAVE_TABLE_ENTRIES; ++k) {
    double value = -15.0 + 30.0 * std::cos(2.0 * std::numbers::pi * k / WAVE_TABLE_ENTRIES);
    table[k] = static_cast<int16_t>(std::trunc(value));
  }
  return table;
}

// As the original: every entry is scaled by amplitude / previous in 16-bit arithmetic, truncating toward
// zero, so the rounding of each shrink carries into the next.
void shrink_wave(std::array<int16_t, WAVE_TABLE_ENTRIES>& wave, int16_t amplitude, int16_t previous) {
  // With amplitude 27 after 30, -45 becomes -1215 / 30 = -40; the next step, 24 after 27, gives
  // -960 / 27 = -35, where scaling -45 directly would give -36. previous must not be 0.
  for (int16_t& v : wave) v = static_cast<int16_t>(static_cast<int16_t>(amplitude * v) / previous);
}

void draw_wave_rows(uint8_t* screen, const uint8_t* source, const std::array<int16_t, WAVE_TABLE_ENTRIES>& wave,
                    int t) {
  for (int y = FIRST_ROW; y <= LAST_ROW; ++y) {
    // The mask wraps the phase and works only while the table size is a power of two.
    int index = (22 * t + 9 * y) & (WAVE_TABLE_ENTRIES - 1);
    // At t = 149 with the sway gone, r equals y, so rows 15 to 140 stand in place and those below
    // show BLANK_ROW. At t = 1, screen row 199 takes source row 51 plus its sway.
    int r = y + t + wave[index] - RISE_CYCLES;
    if (r < 0 || r > LAST_SHOWN_ROW) r = BLANK_ROW;
    copy_row(screen + y * ROW_BYTES, source + r * ROW_BYTES);
  }
}

}  // namespace

const std::array<int16_t, WAVE_TABLE_ENTRIES> wave_table = make_wave_table();

void wave_reveal(const uint8_t* source) {
  pc::record("wave_reveal");
  std::array<int16_t, WAVE_TABLE_ENTRIES> wave = wave_table;
  uint8_t* screen = pc::display_memory();
  int t = 0;
  int16_t amplitude = START_AMPLITUDE;
  for (;;) {
    // A full run draws 159 cycles: 149 while t climbs, then 10 as the amplitude falls from 27 to
    // 0.
    if (++t > RISE_CYCLES) {
      t = RISE_CYCLES;
      if (amplitude > 0) {
        int16_t previous = amplitude;
        amplitude = static_cast<int16_t>(amplitude - AMPLITUDE_STEP);
        shrink_wave(wave, amplitude, previous);
      }
    }
    wait_retrace();
    draw_wave_rows(screen, source, wave, t);
    // Tested after drawing, so the cycle with amplitude 0 still reaches the screen and leaves the
    // picture straight.
    if (abort_requested || amplitude <= 0) return;
  }
}

void copy_row(uint8_t* destination, const uint8_t* source) {
  std::memcpy(destination, source, ROW_BYTES);
  charge_reads_from(source, ROW_BYTES);
  charge_writes_to(destination, ROW_BYTES);
}
