// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Display modes of the graphics library: a table of drawing targets, each with its size, its six
// primitive entry points, the BIOS mode to set and an init routine; selecting a target sets the
// program-visible limits, the slot table and the library's clip window.
#include <cstdint>

#include "vga/primitive_slots.h"
#include "vga/row_image.h"

struct ModeEntry {
  int16_t width;
  int16_t height;
  PrimitiveSlots slots;
  uint8_t display_mode;  // BIOS video mode set on selection; NO_DISPLAY_MODE means none
  void (*init)();        // called after the BIOS mode set; none when null
};

inline constexpr uint8_t NO_DISPLAY_MODE = 255;
inline constexpr int16_t MODE_IMAGE = 0;
inline constexpr int16_t MODE_VGA_320X200 = 1;
inline constexpr int MODE_TABLE_ENTRIES = 2;

extern ModeEntry mode_table[MODE_TABLE_ENTRIES];

// Target width and height minus one, written only by target selection; zero until the first.
extern int16_t max_x;
extern int16_t max_y;

// The library's private state, visible for the drawing primitives and for tests.
extern int16_t current_mode;
extern uint8_t saved_display_mode;
extern uint8_t** target_rows;
extern int16_t clip_left, clip_top, clip_right, clip_bottom;
extern PrimitiveSlots slot_table;

// The show's routines.

// Full selection of a screen mode; numbers that are not screen entries of the table change nothing.
void gfx_set_mode(int16_t mode);
// The clip window back to the whole target (part of every selection).
void gfx_reset_clip();

// The library's remainder: defined with the library, never called by the show, kept and tested.

// Makes the image the drawing target, without a BIOS call.
void gfx_set_target_image(const RowImage* image);
// Makes the screen mode current_mode the drawing target again, without a BIOS call.
void gfx_reset_target();
void gfx_set_clip(int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// Puts the library back to its program-start state (part of reset_vga_graphics).
void reset_display_library();
