#include "vga/frame_blocks.h"

#include <cstddef>
#include <cstring>

#include "pc/screen.h"
#include "vga/blitter.h"
#include "vga/display_cost.h"

namespace {

constexpr std::ptrdiff_t FRAME_STRIDE = pc::SCREEN_WIDTH;
constexpr int FRAME_ROWS = pc::SCREEN_HEIGHT;

// Copies one row of width bytes except where the source byte equals the key; step is +1 for a straight
// copy and -1 for a mirrored one.
void copy_keyed_row(uint8_t* dst, const uint8_t* src, int width, std::ptrdiff_t step, uint8_t key) {
  for (int i = 0; i < width; ++i, src += step)
    if (*src != key) dst[i] = *src;
}

void copy_keyed_block(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                      uint16_t src_stride, uint8_t key, std::ptrdiff_t step) {
  const bool on_screen = in_display_memory(dst);
  const bool from_screen = in_display_memory(src);
  for (int row = 0; row < height; ++row, dst += dst_stride, src += src_stride) {
    copy_keyed_row(dst, src, width, step, key);
    if (from_screen) pc::charge_display_reads(width);
    if (on_screen) pc::charge_display_writes(width);
  }
}

}  // namespace

void grab_rect() {
  const BlitParams& p = blit_params;
  int32_t width = int32_t{p.dst_x1} - p.dst_x0 + 1;
  int32_t height = int32_t{p.dst_y1} - p.dst_y0 + 1;
  if (width <= 0 || height <= 0) return;
  const uint8_t* from = p.dst + p.dst_y0 * FRAME_STRIDE + p.dst_x0;
  uint8_t* to = p.src;
  const bool on_screen = in_display_memory(from);
  for (int32_t row = 0; row < height; ++row, from += FRAME_STRIDE, to += width) {
    std::memcpy(to, from, static_cast<std::size_t>(width));
    if (on_screen) pc::charge_display_reads(static_cast<std::size_t>(width));
  }
}

void clear_frame(uint8_t* frame) { fill_frame_rect(frame, 0, 0, FRAME_STRIDE - 1, FRAME_ROWS - 1, 0); }

void copy_frame(uint8_t* dst, const uint8_t* src) {
  const bool on_screen = in_display_memory(dst);
  const bool from_screen = in_display_memory(src);
  for (int row = 0; row < FRAME_ROWS; ++row, dst += FRAME_STRIDE, src += FRAME_STRIDE) {
    std::memcpy(dst, src, FRAME_STRIDE);
    if (from_screen) pc::charge_display_reads(FRAME_STRIDE);
    if (on_screen) pc::charge_display_writes(FRAME_STRIDE);
  }
}

void copy_frame_column(uint8_t* dst, const uint8_t* src, int32_t offset, int16_t count) {
  int32_t copied = 0;
  for (int32_t i = 0; i < count; ++i, offset += FRAME_STRIDE) {
    if (offset < 0 || offset >= FRAME_STRIDE * FRAME_ROWS) continue;
    dst[offset] = src[offset];
    ++copied;
  }
  if (in_display_memory(src)) pc::charge_display_reads(static_cast<std::size_t>(copied));
  if (in_display_memory(dst)) pc::charge_display_writes(static_cast<std::size_t>(copied));
}

void fill_frame_rect(uint8_t* frame, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour) {
  int32_t width = int32_t{x1} - x0 + 1;
  if (width <= 0 || y1 < y0) return;
  uint8_t* row = frame + y0 * FRAME_STRIDE + x0;
  const bool on_screen = in_display_memory(row);
  for (int32_t y = y0; y <= y1; ++y, row += FRAME_STRIDE) {
    std::memset(row, colour, static_cast<std::size_t>(width));
    if (on_screen) pc::charge_display_writes(static_cast<std::size_t>(width));
  }
}

void copy_keyed(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                uint16_t src_stride, uint8_t key) {
  copy_keyed_block(dst, src, width, height, dst_stride, src_stride, key, 1);
}

void copy_keyed_mirrored(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                         uint16_t src_stride, uint8_t key) {
  copy_keyed_block(dst, src, width, height, dst_stride, src_stride, key, -1);
}
