// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/video_bios.h"

#include "pc/services.h"
#include "vga/display_modes.h"

// Thin wrappers that hand mode, page, cursor and palette requests to the BIOS services. Only
// saved_display_mode carries state from one call to another, so save_video_mode has to run before
// either restore.
void save_video_mode() { saved_display_mode = pc::bios_get_video_mode(); }

void restore_video_mode() { pc::bios_set_video_mode(saved_display_mode); }

void restore_video_mode_internal() { restore_video_mode(); }

void set_display_page(uint8_t page) { pc::bios_set_display_page(page); }

void get_display_state(DisplayState* state) {
  state->page = pc::bios_get_display_page();
  state->mode = pc::bios_get_video_mode();
  state->columns = pc::bios_get_text_columns();
  // The BIOS gives the number of the last row, counted from 0: 24 means 25 rows.
  state->rows = static_cast<uint16_t>(pc::bios_get_last_text_row() + 1);
}

void set_text_cursor(uint8_t page, uint8_t row, uint8_t column) { pc::bios_set_cursor_position(page, row, column); }

uint16_t get_text_cursor(uint8_t page) { return pc::bios_get_cursor_position(page); }

void set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  // Keeps bits 0 to 4 of the start line, so 0x2D becomes 0x0D.
  pc::bios_set_cursor_shape(static_cast<uint8_t>(start_line & 0x1F), end_line);
}

// The caller must supply 16 bytes.
void set_ega_palette(const uint8_t* registers) {
  for (uint8_t reg = 0; reg < 16; ++reg) pc::bios_set_palette_register(reg, registers[reg]);
}
