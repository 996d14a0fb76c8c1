#pragma once
// A packed block of pixels (rows of `width` bytes) copied in BLIT_COPY to (x, y) of a 320 x 200 frame,
// cut to blit_clip and to the frame itself: the blits of the scenes that do not come from a decoded frame.
#include <cstdint>

#include "vga/blitter.h"

inline void blit_rectangle(uint8_t* frame, uint8_t* source, int16_t x, int16_t y, int16_t width, int16_t height) {
  blit_params.dst = frame;
  blit_params.src = source;
  blit_params.dst_x0 = x;
  blit_params.dst_y0 = y;
  blit_params.dst_x1 = static_cast<int16_t>(x + width - 1);
  blit_params.dst_y1 = static_cast<int16_t>(y + height - 1);
  blit_within(BLIT_COPY, frame);
}
