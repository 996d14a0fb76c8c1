// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/screen_strips.h"

#include "pc/screen.h"
#include "pc/services.h"
#include "vga/display_cost.h"

namespace {

// Each routine here is one call to for_each_offset with a visitor that reads or writes a single
// byte of display memory; the loop itself handles stride, wrap and cost.
constexpr uint16_t ROW_BYTES = pc::SCREEN_WIDTH;
constexpr uint16_t COLUMN_BYTES = 200;

// Visits count offsets of display memory from offset, stride apart, wrapping at 64 KiB as the display
// segment does, and charges the work row by row.
template <class Visit>
void for_each_offset(uint16_t offset, uint32_t count, uint16_t stride, bool writes, Visit visit) {
  uint8_t* memory = pc::display_memory();
  uint32_t uncharged = 0;
  // The cast back to 16 bits makes the wrap: from 65000 with stride 320 the offsets run 65000,
  // 65320, 104.
  for (uint32_t i = 0; i < count; ++i, offset = static_cast<uint16_t>(offset + stride)) {
    visit(memory[offset], i);
    // Charges after every 320 visits and again at the last one, so 700 bytes are charged as 320,
    // 320 and 60; a count of 0 charges nothing.
    if (++uncharged == ROW_BYTES || i + 1 == count) {
      writes ? charge_writes_to(memory, uncharged) : charge_reads_from(memory, uncharged);
      uncharged = 0;
    }
  }
}

}  // namespace

void fill_screen_bytes(uint16_t offset, uint16_t count, uint8_t colour) {
  for_each_offset(offset, count, 1, true, [colour](uint8_t& pixel, uint32_t) { pixel = colour; });
}

void get_screen_row(uint16_t offset, uint8_t* row) {
  for_each_offset(offset, ROW_BYTES, 1, false, [row](uint8_t& pixel, uint32_t i) { row[i] = pixel; });
}

void put_screen_row(uint16_t offset, const uint8_t* row) {
  for_each_offset(offset, ROW_BYTES, 1, true, [row](uint8_t& pixel, uint32_t i) { pixel = row[i]; });
}

void fill_screen_strided(uint16_t offset, uint16_t count, uint8_t colour, uint16_t stride) {
  for_each_offset(offset, count, stride, true, [colour](uint8_t& pixel, uint32_t) { pixel = colour; });
}

// The last byte lies 199 * 320 = 63680 past the offset, so a column starting above 1855 wraps.
void get_screen_column(uint16_t offset, uint8_t* column) {
  for_each_offset(offset, COLUMN_BYTES, ROW_BYTES, false, [column](uint8_t& pixel, uint32_t i) { column[i] = pixel; });
}

void put_screen_column(uint16_t offset, const uint8_t* column) {
  for_each_offset(offset, COLUMN_BYTES, ROW_BYTES, true, [column](uint8_t& pixel, uint32_t i) { pixel = column[i]; });
}
