// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing operations of the graphics library. Each works on the current drawing target through the
// slot table, and each one that writes stays inside the library's clip window. A negative length, width
// or height draws nothing.
#include <cstdint>

#include "vga/drawing_state.h"
#include "vga/row_image.h"

// The show's routines (the opening animation's zoom).

void gfx_hline(int16_t x, int16_t y, int16_t length, uint8_t colour);
// Draws the image with its top left corner at (x, y), each row combined by op and cut to the clip window.
void gfx_put_image(const RowImage* image, int16_t x, int16_t y, uint8_t op);
// One row of gfx_put_image: draw_count pixels of span_buffer at (draw_x, draw_y), cut to the clip
// window through span_skip; draw_count and draw_x are as before afterwards.
void clip_span();

// The library's remainder: defined with the library, never called by the show, kept and tested.

void gfx_put_pixel(int16_t x, int16_t y, uint8_t colour);
// The colour at the point, or 0 outside the clip window.
uint8_t gfx_get_pixel(int16_t x, int16_t y);
void gfx_vline(int16_t x, int16_t y, int16_t length, uint8_t colour);
// Bresenham's line, both end points included.
void gfx_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour);
void gfx_frame_rect(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour);
void gfx_fill_rect(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour);
// Fills the whole clip window with colour 0.
void gfx_clear_clip();

// Reads width x height pixels from (x, y) into the image's rows, as far as the image holds them; pixels
// outside the target read as 0.
void gfx_get_image(RowImage* image, int16_t x, int16_t y, int16_t width, int16_t height);
// alloc_row_image of width x height, then gfx_get_image from (x, y). False, with the image left empty,
// when the heap cannot supply it.
bool grab_row_image(RowImage* image, int16_t x, int16_t y, int16_t width, int16_t height);
