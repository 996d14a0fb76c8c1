// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/blitter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pc/screen.h"
#include "vga/display_cost.h"

// Copies pixel rectangles into 320-byte rows, clipped and charged for display time. blit and
// blit_within read blit_params, derive 32-bit sizes from the inclusive corners and end in
// blit_clipped, which trims the rectangle, picks a row copier by mode and runs it row by row. They
// differ only in the window: blit uses blit_clip as it stands, while blit_within narrows a local
// copy to the frame. Both globals persist between calls, so a clip set for one blit also cuts the
// next.
BlitParams blit_params = {};
BlitClip blit_clip = FULL_BLIT_CLIP;

namespace {

constexpr int FRAME_STRIDE = pc::SCREEN_WIDTH;
constexpr int FRAME_ROWS = pc::SCREEN_HEIGHT;
constexpr uint8_t FIRST_KEPT_BEHIND = 200;

void copy_opaque(uint8_t* d, const uint8_t* s, int n) { std::memcpy(d, s, static_cast<std::size_t>(n)); }

// Tests the destination, so pixels at 200 and above stay in front; a source 0 is copied like any
// other index.
void copy_behind(uint8_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i)
    if (d[i] < FIRST_KEPT_BEHIND) d[i] = s[i];
}

void copy_transparent(uint8_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] != 0) d[i] = s[i];
}

// The blitter proper, cut to the clip window given (inclusive, relative to dst).
void blit_clipped(uint8_t* dst, int16_t dst_x0, int16_t dst_y0, int16_t dst_x1, int16_t dst_y1, int16_t src_x0,
                  int16_t src_y0, int32_t width, int32_t height, const uint8_t* src, uint16_t mode,
                  const BlitClip& clip) {
  // Packed sources have rows of width bytes and ignore src_x0 and src_y0; only a window source
  // uses them, as its origin.
  const bool window = mode == BLIT_WINDOW;
  const std::ptrdiff_t src_stride = window ? FRAME_STRIDE : width;
  int32_t visible_width = width;
  int32_t visible_height = height;
  std::ptrdiff_t src_offset = 0;

  // Rows cut at the top must also be skipped in the source, while a cut at the bottom only
  // shortens the copy. A 10-wide packed rectangle with rows -3..6 and clip.top 0 keeps 7 rows and
  // starts 30 bytes into the source.
  if (dst_y0 < clip.top) {
    int32_t cut = clip.top - dst_y0;
    visible_height -= cut;
    src_offset += cut * src_stride;
  }
  if (dst_y1 > clip.bottom) visible_height -= dst_y1 - clip.bottom;
  if (dst_x0 < clip.left) {
    int32_t cut = clip.left - dst_x0;
    visible_width -= cut;
    src_offset += cut;
  }
  if (dst_x1 > clip.right) visible_width -= dst_x1 - clip.right;
  if (visible_height <= 0 || visible_width <= 0) return;

  uint8_t* d = dst + std::ptrdiff_t{std::max(dst_y0, clip.top)} * FRAME_STRIDE + std::max(dst_x0, clip.left);
  if (window) src_offset += std::ptrdiff_t{src_y0} * FRAME_STRIDE + src_x0;
  const uint8_t* s = src + src_offset;

  void (*copy)(uint8_t*, const uint8_t*, int) = copy_opaque;
  if (mode == BLIT_BEHIND) copy = copy_behind;
  if (mode == BLIT_TRANSPARENT) copy = copy_transparent;
  const bool reads_destination = mode == BLIT_BEHIND;
  const auto row_bytes = static_cast<std::size_t>(visible_width);

  for (int32_t row = 0; row < visible_height; ++row) {
    copy(d, s, visible_width);
    charge_reads_from(s, row_bytes);
    if (reads_destination) charge_reads_from(d, row_bytes);
    charge_writes_to(d, row_bytes);
    d += FRAME_STRIDE;
    s += src_stride;
  }
}

// Saturates, because a dst far from the frame gives limits beyond 16 bits, and a wrapped limit
// could reopen the window.
int16_t to_int16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// The frame's rows and columns as seen from dst, intersected with blit_clip.
BlitClip clip_within_frame(const uint8_t* dst, const uint8_t* frame) {
  const int64_t offset =
      static_cast<int64_t>(reinterpret_cast<std::uintptr_t>(dst) - reinterpret_cast<std::uintptr_t>(frame));
  int64_t row = offset / FRAME_STRIDE;
  int64_t column = offset % FRAME_STRIDE;
  // Division rounds toward zero, so a dst before the frame needs flooring: offset -5 gives row 0,
  // column -5, corrected to row -1, column 315.
  if (column < 0) {
    column += FRAME_STRIDE;
    --row;
  }
  return BlitClip{std::max(blit_clip.top, to_int16(-row)), std::max(blit_clip.left, to_int16(-column)),
                  std::min(blit_clip.bottom, to_int16(FRAME_ROWS - 1 - row)),
                  std::min(blit_clip.right, to_int16(FRAME_STRIDE - 1 - column))};
}

}  // namespace

void blit(uint16_t mode) {
  const BlitParams& p = blit_params;
  // Exact sizes: a rectangle wider than 16 bits can count still clips to what it covers.
  int32_t width = int32_t{p.dst_x1} - p.dst_x0 + 1;
  int32_t height = int32_t{p.dst_y1} - p.dst_y0 + 1;
  blit_rect(p.dst, p.dst_x0, p.dst_y0, p.dst_x1, p.dst_y1, p.src_x0, p.src_y0, p.src_x1, p.src_y1, width, height, p.src,
            mode);
}

void blit_within(uint16_t mode, const uint8_t* frame) {
  const BlitParams& p = blit_params;
  int32_t width = int32_t{p.dst_x1} - p.dst_x0 + 1;
  int32_t height = int32_t{p.dst_y1} - p.dst_y0 + 1;
  blit_clipped(p.dst, p.dst_x0, p.dst_y0, p.dst_x1, p.dst_y1, p.src_x0, p.src_y0, width, height, p.src, mode,
               clip_within_frame(p.dst, frame));
}

// width and height must agree with the corners, since the overhang measured at the corners is
// subtracted from them.
void blit_rect(uint8_t* dst, int16_t dst_x0, int16_t dst_y0, int16_t dst_x1, int16_t dst_y1, int16_t src_x0,
               int16_t src_y0, int16_t /*src_x1*/, int16_t /*src_y1*/, int32_t width, int32_t height,
               const uint8_t* src, uint16_t mode) {
  blit_clipped(dst, dst_x0, dst_y0, dst_x1, dst_y1, src_x0, src_y0, width, height, src, mode, blit_clip);
}
