#include "vga/blitter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "pc/screen.h"
#include "vga/display_cost.h"

BlitParams blit_params = {};
BlitClip blit_clip = FULL_BLIT_CLIP;

namespace {

constexpr int FRAME_STRIDE = pc::SCREEN_WIDTH;
constexpr uint8_t FIRST_KEPT_BEHIND = 200;

void copy_opaque(uint8_t* d, const uint8_t* s, int n) { std::memcpy(d, s, static_cast<std::size_t>(n)); }

void copy_behind(uint8_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i)
    if (d[i] < FIRST_KEPT_BEHIND) d[i] = s[i];
}

void copy_transparent(uint8_t* d, const uint8_t* s, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] != 0) d[i] = s[i];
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

void blit_rect(uint8_t* dst, int16_t dst_x0, int16_t dst_y0, int16_t dst_x1, int16_t dst_y1, int16_t src_x0,
               int16_t src_y0, int16_t /*src_x1*/, int16_t /*src_y1*/, int32_t width, int32_t height,
               const uint8_t* src, uint16_t mode) {
  const bool window = mode == BLIT_WINDOW;
  const std::ptrdiff_t src_stride = window ? FRAME_STRIDE : width;
  int32_t visible_width = width;
  int32_t visible_height = height;
  std::ptrdiff_t src_offset = 0;

  if (dst_y0 < blit_clip.top) {
    int32_t cut = blit_clip.top - dst_y0;
    visible_height -= cut;
    src_offset += cut * src_stride;
  }
  if (dst_y1 > blit_clip.bottom) visible_height -= dst_y1 - blit_clip.bottom;
  if (dst_x0 < blit_clip.left) {
    int32_t cut = blit_clip.left - dst_x0;
    visible_width -= cut;
    src_offset += cut;
  }
  if (dst_x1 > blit_clip.right) visible_width -= dst_x1 - blit_clip.right;
  if (visible_height <= 0 || visible_width <= 0) return;

  uint8_t* d = dst + std::ptrdiff_t{std::max(dst_y0, blit_clip.top)} * FRAME_STRIDE + std::max(dst_x0, blit_clip.left);
  if (window) src_offset += std::ptrdiff_t{src_y0} * FRAME_STRIDE + src_x0;
  const uint8_t* s = src + src_offset;

  void (*copy)(uint8_t*, const uint8_t*, int) = copy_opaque;
  if (mode == BLIT_BEHIND) copy = copy_behind;
  if (mode == BLIT_TRANSPARENT) copy = copy_transparent;
  const bool on_screen = in_display_memory(d);
  const bool reads_destination = mode == BLIT_BEHIND;
  const bool from_screen = in_display_memory(s);

  for (int32_t row = 0; row < visible_height; ++row) {
    copy(d, s, visible_width);
    if (from_screen) pc::charge_display_reads(static_cast<std::size_t>(visible_width));
    if (on_screen) {
      if (reads_destination) pc::charge_display_reads(static_cast<std::size_t>(visible_width));
      pc::charge_display_writes(static_cast<std::size_t>(visible_width));
    }
    d += FRAME_STRIDE;
    s += src_stride;
  }
}
