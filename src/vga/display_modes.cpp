// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/display_modes.h"

#include <utility>

#include "pc/services.h"

// Selects where the drawing library draws. gfx_set_mode sets the BIOS mode and selects a screen
// entry; gfx_set_target_image stores the image's size and rows and selects the image entry. Both
// end in select_entry, which updates limits, primitives and clip window together. An image target
// leaves current_mode alone, which is how gfx_reset_target finds the screen again.
ModeEntry mode_table[MODE_TABLE_ENTRIES] = {
    {1, 1, IMAGE_PRIMITIVES, NO_DISPLAY_MODE, nullptr},
    {pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT, SCREEN_PRIMITIVES, 0x13, nullptr},
};

int16_t max_x = 0;
int16_t max_y = 0;
int16_t current_mode = 0;
uint8_t saved_display_mode = 0;
uint8_t** target_rows = nullptr;
int16_t clip_left = 0, clip_top = 0, clip_right = 0, clip_bottom = 0;
PrimitiveSlots slot_table = {};

namespace {

bool is_screen_entry(int16_t mode) {
  return mode >= 0 && mode < MODE_TABLE_ENTRIES && mode_table[mode].display_mode != NO_DISPLAY_MODE;
}

// The selection steps shared by every kind of target: limits, slot table, clip window.
void select_entry(const ModeEntry& entry) {
  // The limits come first because gfx_reset_clip copies them into the clip window.
  max_x = static_cast<int16_t>(entry.width - 1);
  max_y = static_cast<int16_t>(entry.height - 1);
  slot_table = entry.slots;
  gfx_reset_clip();
}

}  // namespace

void gfx_set_mode(int16_t mode) {
  if (!is_screen_entry(mode)) return;
  pc::record("gfx_set_mode", {mode});
  const ModeEntry& entry = mode_table[mode];
  current_mode = mode;
  // Masks off bit 7, which in a BIOS mode number asks for display memory to be kept.
  pc::bios_set_video_mode(static_cast<uint8_t>(entry.display_mode & 0x7F));
  if (entry.init) entry.init();
  select_entry(entry);
}

void gfx_set_target_image(const RowImage* image) {
  ModeEntry& entry = mode_table[MODE_IMAGE];
  entry.width = static_cast<int16_t>(image->width);
  entry.height = static_cast<int16_t>(image->height);
  target_rows = image->rows;
  select_entry(entry);
}

void gfx_reset_target() {
  if (current_mode < 0 || current_mode >= MODE_TABLE_ENTRIES) return;
  select_entry(mode_table[current_mode]);
}

void gfx_reset_clip() {
  clip_left = 0;
  clip_top = 0;
  clip_right = max_x;
  clip_bottom = max_y;
}

void gfx_set_clip(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  // Swapping before clamping accepts corners in either order. A window wholly outside the target
  // ends up inverted: x 400..500 with max_x 319 gives left 400, right 319.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > max_x) x1 = max_x;
  if (y1 > max_y) y1 = max_y;
  clip_left = x0;
  clip_top = y0;
  clip_right = x1;
  clip_bottom = y1;
}

void reset_display_library() {
  mode_table[MODE_IMAGE].width = 1;
  mode_table[MODE_IMAGE].height = 1;
  max_x = max_y = 0;
  current_mode = 0;
  saved_display_mode = 0;
  target_rows = nullptr;
  clip_left = clip_top = clip_right = clip_bottom = 0;
  slot_table = {};
}
