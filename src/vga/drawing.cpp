// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/drawing.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "vga/display_modes.h"
#include "vga/row_image_heap.h"
#include "vga/run_clipping.h"

namespace {

// Lengths are signed; a negative one draws nothing rather than wrapping to a huge unsigned count.
uint16_t count_of(int16_t length) { return length > 0 ? static_cast<uint16_t>(length) : 0; }

// Loads the state shared by both line primitives; they take no arguments, so this must run before
// the slot call.
void set_line(int16_t x, int16_t y, int16_t length, uint8_t colour) {
  draw_x = x;
  draw_y = y;
  draw_count = count_of(length);
  draw_colour = colour;
}

}  // namespace

void gfx_put_pixel(int16_t x, int16_t y, uint8_t colour) {
  draw_x = x;
  draw_y = y;
  draw_colour = colour;
  slot_table.put_pixel();
}

uint8_t gfx_get_pixel(int16_t x, int16_t y) {
  draw_x = x;
  draw_y = y;
  return slot_table.get_pixel();
}

void gfx_hline(int16_t x, int16_t y, int16_t length, uint8_t colour) {
  set_line(x, y, length, colour);
  slot_table.draw_hline();
}

void gfx_vline(int16_t x, int16_t y, int16_t length, uint8_t colour) {
  set_line(x, y, length, colour);
  slot_table.draw_vline();
}

// Walks the longer axis one pixel at a time and moves along the shorter one whenever the error
// falls below zero. From (0,0) to (4,2) the error starts at 2 and the points are (0,0), (1,0),
// (2,1), (3,1), (4,2). The arithmetic is 32-bit because the distance between two 16-bit
// coordinates can reach 65535.
void gfx_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour) {
  draw_x2 = x1;
  draw_y2 = y1;
  draw_colour = colour;
  const int32_t dx = std::abs(int32_t{x1} - x0);
  const int32_t dy = std::abs(int32_t{y1} - y0);
  const int32_t step_x = x0 < x1 ? 1 : -1;
  const int32_t step_y = y0 < y1 ? 1 : -1;
  const bool along_x = dx >= dy;
  const int32_t steps = along_x ? dx : dy;
  int32_t x = x0, y = y0;
  int32_t error = steps / 2;
  // The inclusive bound plots both ends, and a line of zero length still plots its one point.
  for (int32_t i = 0; i <= steps; ++i) {
    draw_x = static_cast<int16_t>(x);
    draw_y = static_cast<int16_t>(y);
    slot_table.put_pixel();
    if (along_x) {
      x += step_x;
      error -= dy;
      if (error < 0) {
        y += step_y;
        error += dx;
      }
    } else {
      y += step_y;
      error -= dx;
      if (error < 0) {
        x += step_x;
        error += dy;
      }
    }
  }
}

void gfx_frame_rect(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour) {
  // Either negative size must stop all four sides; with only the height negative, the horizontal
  // lines would still be drawn.
  if (width < 0 || height < 0) return;
  gfx_hline(x, y, width, colour);
  gfx_hline(x, static_cast<int16_t>(y + height - 1), width, colour);
  gfx_vline(x, y, height, colour);
  gfx_vline(static_cast<int16_t>(x + width - 1), y, height, colour);
}

void gfx_fill_rect(int16_t x, int16_t y, int16_t width, int16_t height, uint8_t colour) {
  for (int32_t i = 0; i < height; ++i) gfx_hline(x, static_cast<int16_t>(y + i), width, colour);
}

void gfx_clear_clip() {
  // The clip edges are inclusive, hence the + 1: 0..319 is 320 pixels wide.
  gfx_fill_rect(clip_left, clip_top, static_cast<int16_t>(clip_right - clip_left + 1),
                static_cast<int16_t>(clip_bottom - clip_top + 1), 0);
}

// Leaves draw_x and span_buffer at the uncut row and passes the cut in span_skip. With draw_x -5,
// 20 pixels and clip_left 0, the skip is 5 and the count 15.
void clip_span() {
  if (!within_window(draw_y, clip_top, clip_bottom)) return;
  ClippedRun run = clip_run(draw_x, draw_count, clip_left, clip_right);
  if (run.count == 0) return;
  const uint16_t full_width = draw_count;
  span_skip = static_cast<uint16_t>(run.skip);
  draw_count = static_cast<uint16_t>(run.count);
  slot_table.put_span();
  // gfx_put_image sets draw_count once for all its rows, so a cut count left here would shorten
  // the rows that follow.
  draw_count = full_width;
}

void gfx_put_image(const RowImage* image, int16_t x, int16_t y, uint8_t op) {
  span_op = op;
  draw_x = x;
  draw_y = y;
  draw_count = image->width;
  for (uint32_t i = 0; i < image->height; ++i) {
    span_buffer = image->rows[i];
    clip_span();
    draw_y = static_cast<int16_t>(draw_y + 1);
  }
}

// Clips to the target's limits, not to the clip window. Unlike clip_span it moves draw_x and the
// buffer pointer past the cut itself: reading 10 pixels from x -3 stores 7 of them, starting at
// row + 3.
void gfx_get_image(RowImage* image, int16_t x, int16_t y, int16_t width, int16_t height) {
  const int32_t columns = std::min<int32_t>(count_of(width), image->width);
  const int32_t rows = std::min<int32_t>(count_of(height), image->height);
  for (int32_t i = 0; i < rows; ++i) {
    uint8_t* row = image->rows[i];
    // Clearing comes before the range checks, so rows and row ends outside the target are left as
    // 0.
    std::memset(row, 0, static_cast<std::size_t>(columns));
    const int32_t target_y = y + i;
    if (target_y < 0 || target_y > max_y) continue;
    ClippedRun run = clip_run(x, columns, 0, max_x);
    if (run.count == 0) continue;
    draw_x = static_cast<int16_t>(x + run.skip);
    draw_y = static_cast<int16_t>(target_y);
    draw_count = static_cast<uint16_t>(run.count);
    span_buffer = row + run.skip;
    slot_table.get_span();
  }
}

bool grab_row_image(RowImage* image, int16_t x, int16_t y, int16_t width, int16_t height) {
  // Allocates the clamped size, so a negative width or height becomes 0 here just as it does in
  // gfx_get_image.
  if (!alloc_row_image(image, count_of(width), count_of(height))) return false;
  gfx_get_image(image, x, y, width, height);
  return true;
}
