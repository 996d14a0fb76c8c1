// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video BIOS helpers of the graphics library: saving and restoring the mode the program found, and
// a few text-mode helpers that the show contains but never calls.
#include <cstdint>

// The show's routines.

// Stores the BIOS mode found at start-up (service 0Fh) in saved_display_mode.
void save_video_mode();
// Sets the saved BIOS mode again (service 00h).
void restore_video_mode();

// The library's remainder: defined with the library, never called by the show, kept and tested.

// The library's second entry with the same effect, for calls from inside the library.
void restore_video_mode_internal();

struct DisplayState {
  uint16_t page;
  uint16_t mode;
  uint16_t columns;
  uint16_t rows;
};

void set_display_page(uint8_t page);
void get_display_state(DisplayState* state);
void set_text_cursor(uint8_t page, uint8_t row, uint8_t column);
// The row in the low byte and the column in the high byte.
uint16_t get_text_cursor(uint8_t page);
void set_cursor_shape(uint8_t start_line, uint8_t end_line);
// Palette registers 0..15 of the attribute controller.
void set_ega_palette(const uint8_t* registers);
