// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/graphics_reset.h"

#include "vga/blitter.h"
#include "vga/display_modes.h"
#include "vga/drawing_state.h"
#include "vga/row_image_heap.h"

// Gives the shared graphics globals their start values again; the drawing-state and blitter values
// here must match the initialisers at their definitions.
void reset_vga_graphics() {
  reset_display_library();
  blit_params = {};
  blit_clip = FULL_BLIT_CLIP;
  draw_x = draw_y = 0;
  draw_x2 = draw_y2 = 0;
  draw_colour = 0;
  draw_count = 0;
  span_skip = 0;
  span_buffer = nullptr;
  span_op = SPAN_COPY;
  row_image_heap = FREE_STORE_HEAP;
}
