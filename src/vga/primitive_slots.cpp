// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/primitive_slots.h"

#include <cstring>

#include "vga/display_cost.h"
#include "vga/display_modes.h"
#include "vga/drawing_state.h"
#include "vga/run_clipping.h"

// The two sets differ only in how a row is found; each primitive is written once over that addressing.
namespace {

struct ScreenTarget {
  static uint8_t* row(int32_t y) { return pc::display_memory() + y * pc::SCREEN_WIDTH; }
};

struct ImageTarget {
  static uint8_t* row(int32_t y) { return target_rows[y]; }
};

bool point_in_clip() {
  return within_window(draw_x, clip_left, clip_right) && within_window(draw_y, clip_top, clip_bottom);
}

template <class Target>
void put_pixel() {
  if (!point_in_clip()) return;
  uint8_t* pixel = Target::row(static_cast<uint16_t>(draw_y)) + static_cast<uint16_t>(draw_x);
  *pixel = draw_colour;
  charge_writes_to(pixel, 1);
}

template <class Target>
uint8_t get_pixel() {
  if (!point_in_clip()) return 0;
  const uint8_t* pixel = Target::row(static_cast<uint16_t>(draw_y)) + static_cast<uint16_t>(draw_x);
  charge_reads_from(pixel, 1);
  return *pixel;
}

template <class Target>
void draw_hline() {
  if (!within_window(draw_y, clip_top, clip_bottom)) return;
  ClippedRun run = clip_run(draw_x, draw_count, clip_left, clip_right);
  if (run.count == 0) return;
  uint8_t* start = Target::row(static_cast<uint16_t>(draw_y)) + draw_x + run.skip;
  std::memset(start, draw_colour, static_cast<std::size_t>(run.count));
  charge_writes_to(start, static_cast<std::size_t>(run.count));
}

template <class Target>
void draw_vline() {
  if (!within_window(draw_x, clip_left, clip_right)) return;
  ClippedRun run = clip_run(draw_y, draw_count, clip_top, clip_bottom);
  for (int32_t i = 0; i < run.count; ++i) {
    uint8_t* pixel = Target::row(draw_y + run.skip + i) + static_cast<uint16_t>(draw_x);
    *pixel = draw_colour;
    charge_writes_to(pixel, 1);
  }
}

// Combines n source bytes into the destination by the SpanOp; unknown ops write nothing.
void combine_span(uint8_t* d, const uint8_t* s, std::size_t n, uint8_t op) {
  switch (op) {
    case SPAN_COPY:
      std::memcpy(d, s, n);
      break;
    case SPAN_OR:
      for (std::size_t i = 0; i < n; ++i) d[i] |= s[i];
      break;
    case SPAN_XOR:
      for (std::size_t i = 0; i < n; ++i) d[i] ^= s[i];
      break;
    case SPAN_AND:
      for (std::size_t i = 0; i < n; ++i) d[i] &= s[i];
      break;
    case SPAN_SKIP_ZERO:
      for (std::size_t i = 0; i < n; ++i)
        if (s[i] != 0) d[i] = s[i];
      break;
    default:
      return;
  }
  charge_reads_from(s, n);
  if (op == SPAN_OR || op == SPAN_XOR || op == SPAN_AND) charge_reads_from(d, n);
  charge_writes_to(d, n);
}

// No clipping of its own: clip_span has already cut the row to the window.
template <class Target>
void put_span() {
  uint8_t* start = Target::row(static_cast<uint16_t>(draw_y)) + draw_x + span_skip;
  combine_span(start, span_buffer + span_skip, draw_count, span_op);
}

// No clipping of its own: gfx_get_image has already cut the row to the target.
template <class Target>
void get_span() {
  const uint8_t* start = Target::row(static_cast<uint16_t>(draw_y)) + draw_x;
  std::memcpy(span_buffer, start, draw_count);
  charge_reads_from(start, draw_count);
}

template <class Target>
constexpr PrimitiveSlots primitives_for() {
  return {put_pixel<Target>,  get_pixel<Target>, draw_hline<Target>,
          draw_vline<Target>, put_span<Target>,  get_span<Target>};
}

}  // namespace

// Constant-initialised: mode_table copies them during static initialisation.
constinit const PrimitiveSlots SCREEN_PRIMITIVES = primitives_for<ScreenTarget>();
constinit const PrimitiveSlots IMAGE_PRIMITIVES = primitives_for<ImageTarget>();
