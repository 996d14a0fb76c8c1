// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/image_scaler.h"

#include <cstring>
#include <vector>

#include "vga/display_cost.h"

namespace {

// The step program of the current call, as the source column each destination column takes: built once
// per call, so that the per-row work is loads and stores only.
std::vector<uint16_t> scale_steps;

// Runs the accumulator over the widths: a LOAD moves to the next source column, a STORE emits the
// column loaded last.
void build_scale_steps(int32_t source_width, int32_t destination_width) {
  scale_steps.clear();
  int32_t a = source_width - destination_width;
  int32_t loaded = 0;
  for (;;) {
    if (a <= 0) {
      if (static_cast<int32_t>(scale_steps.size()) >= destination_width) break;
      scale_steps.push_back(static_cast<uint16_t>(loaded));
      a += source_width;
    } else {
      if (++loaded >= source_width) break;
      a -= destination_width;
    }
  }
}

// The step program loads every pixel of the source row, so a row costs its whole source width in reads
// and its destination width in writes, at the price of the memory each lies in.
void scale_row(uint8_t* destination, const uint8_t* source, int32_t source_width, bool same_width) {
  const std::size_t n = scale_steps.size();
  if (same_width) {
    std::memcpy(destination, source, n);
  } else {
    const uint16_t* column = scale_steps.data();
    for (std::size_t k = 0; k < n; ++k) destination[k] = source[column[k]];
  }
  charge_reads_from(source, static_cast<std::size_t>(source_width));
  charge_writes_to(destination, n);
  std::size_t main_memory = (in_display_memory(source) ? 0 : static_cast<std::size_t>(source_width)) +
                            (in_display_memory(destination) ? 0 : n);
  pc::charge_memory_moves(main_memory);
}

}  // namespace

void gfx_scale_image(const RowImage* source, RowImage* destination) {
  const int32_t ws = source->width, hs = source->height;
  const int32_t wd = destination->width, hd = destination->height;
  if (ws == 0 || hs == 0 || wd == 0 || hd == 0) return;
  build_scale_steps(ws, wd);
  const bool same_width = ws == wd;

  // The same accumulator over the heights picks the source row of each destination row.
  int32_t a = hs - hd;
  int32_t j = 0;
  int32_t k = 0;
  for (;;) {
    if (a > 0) {
      if (++j >= hs) break;
      a -= hd;
    } else {
      scale_row(destination->rows[k], source->rows[j], ws, same_width);
      if (++k == hd) break;
      a += hs;
    }
  }
}
