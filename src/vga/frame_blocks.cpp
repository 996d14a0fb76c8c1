// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/frame_blocks.h"

#include <cstddef>
#include <cstring>

#include "pc/screen.h"
#include "vga/blitter.h"
#include "vga/display_cost.h"

namespace {

// Moves, fills and keys whole blocks of pixels, a row at a time. Each row routine does its work
// first and then charges for it, so the cost falls due between rows; copy_frame_column charges
// once at its end instead. grab_rect shares blit_params with the blitter, while the others take
// their buffers as arguments.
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
  // Each row is charged at its full width, key pixels included, so the cost does not depend on the
  // picture.
  for (int row = 0; row < height; ++row, dst += dst_stride, src += src_stride) {
    copy_keyed_row(dst, src, width, step, key);
    charge_reads_from(src, width);
    charge_writes_to(dst, width);
  }
}

}  // namespace

// Reads from dst and writes to src, which must have room for width x height bytes. For columns
// 10..19 and rows 5..6 it starts at byte 1610 and packs 20 bytes.
void grab_rect() {
  const BlitParams& p = blit_params;
  int32_t width = int32_t{p.dst_x1} - p.dst_x0 + 1;
  int32_t height = int32_t{p.dst_y1} - p.dst_y0 + 1;
  if (width <= 0 || height <= 0) return;
  const uint8_t* from = p.dst + p.dst_y0 * FRAME_STRIDE + p.dst_x0;
  uint8_t* to = p.src;
  const auto row_bytes = static_cast<std::size_t>(width);
  for (int32_t row = 0; row < height; ++row, from += FRAME_STRIDE, to += width) {
    std::memcpy(to, from, row_bytes);
    charge_reads_from(from, row_bytes);
    charge_writes_to(to, row_bytes);
  }
}

void clear_frame(uint8_t* frame) { fill_frame_rect(frame, 0, 0, FRAME_STRIDE - 1, FRAME_ROWS - 1, 0); }

void copy_frame(uint8_t* dst, const uint8_t* src) {
  for (int row = 0; row < FRAME_ROWS; ++row, dst += FRAME_STRIDE, src += FRAME_STRIDE) {
    std::memcpy(dst, src, FRAME_STRIDE);
    charge_reads_from(src, FRAME_STRIDE);
    charge_writes_to(dst, FRAME_STRIDE);
  }
}

void copy_frame_column(uint8_t* dst, const uint8_t* src, int32_t offset, int16_t count) {
  int32_t copied = 0;
  for (int32_t i = 0; i < count; ++i, offset += FRAME_STRIDE) {
    // Skips rather than stops, since a column that starts above the frame can still enter it:
    // offset -310 with count 3 copies bytes 10 and 330.
    if (offset < 0 || offset >= FRAME_STRIDE * FRAME_ROWS) continue;
    dst[offset] = src[offset];
    ++copied;
  }
  // The copied bytes lie 320 apart, so they are charged as one sum, with the frame's start
  // deciding whether it is display memory.
  charge_reads_from(src, static_cast<std::size_t>(copied));
  charge_writes_to(dst, static_cast<std::size_t>(copied));
}

void fill_frame_rect(uint8_t* frame, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour) {
  int32_t width = int32_t{x1} - x0 + 1;
  // Reversed corners fill nothing; without this test a negative width would become a huge memset
  // length.
  if (width <= 0 || y1 < y0) return;
  uint8_t* row = frame + y0 * FRAME_STRIDE + x0;
  const auto row_bytes = static_cast<std::size_t>(width);
  for (int32_t y = y0; y <= y1; ++y, row += FRAME_STRIDE) {
    std::memset(row, colour, row_bytes);
    charge_writes_to(row, row_bytes);
  }
}

void copy_keyed(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                uint16_t src_stride, uint8_t key) {
  copy_keyed_block(dst, src, width, height, dst_stride, src_stride, key, 1);
}

void copy_keyed_mirrored(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                         uint16_t src_stride, uint8_t key) {
  // Only the reading within a row runs backwards; rows still advance by src_stride. With width 4,
  // the destination receives src[0], src[-1], src[-2], src[-3].
  copy_keyed_block(dst, src, width, height, dst_stride, src_stride, key, -1);
}
