// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A packed block of pixels (rows of `width` bytes) copied in BLIT_COPY to (x, y) of a 320 x 200 frame,
// cut to blit_clip and to the frame itself: the one set-up of the blitter for the scenes' rectangles and
// decoded frames. A rectangle with no columns or no rows draws nothing. Its far corner is held at 32767,
// the largest the blitter takes, so that a rectangle reaching past it is cut there rather than wrapped
// round to a corner on the other side of its start, which would make the blitter read past the source.
#include <algorithm>
#include <cstdint>

#include "vga/blitter.h"

inline int16_t far_corner(int16_t start, int16_t size) {
  return static_cast<int16_t>(std::min<int32_t>(INT16_MAX, int32_t{start} + size - 1));
}

inline void blit_rectangle(uint8_t* frame, uint8_t* source, int16_t x, int16_t y, int16_t width, int16_t height) {
  if (width <= 0 || height <= 0) return;
  // The rectangle is given from the frame's start, so that blit_within knows its rows and columns.
  blit_params.dst = frame;
  blit_params.src = source;
  blit_params.dst_x0 = x;
  blit_params.dst_y0 = y;
  blit_params.dst_x1 = far_corner(x, width);
  blit_params.dst_y1 = far_corner(y, height);
  blit_within(BLIT_COPY, frame);
}
