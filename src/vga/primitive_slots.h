// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six entry points through which the graphics library does all its drawing. They take their
// arguments from the library's drawing state; each drawing target (the VGA screen, an off-screen
// RowImage) has its own set.
#include <cstdint>

struct PrimitiveSlots {
  void (*put_pixel)();
  uint8_t (*get_pixel)();
  void (*draw_hline)();
  void (*draw_vline)();
  void (*put_span)();
  void (*get_span)();
};

// The primitives addressing display memory (pixel (x, y) at y * 320 + x).
extern const PrimitiveSlots SCREEN_PRIMITIVES;
// The primitives addressing the image target through target_rows (pixel (x, y) at byte x of row y).
extern const PrimitiveSlots IMAGE_PRIMITIVES;
