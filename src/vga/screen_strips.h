// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows, columns and runs of display memory addressed by a byte offset. Offsets wrap at 64 KiB, as they
// do within the display segment.
#include <cstdint>

// The library's remainder, all of it: defined with the library, never called by the show, kept and tested.

void fill_screen_bytes(uint16_t offset, uint16_t count, uint8_t colour);
// 320 bytes of display memory from the offset into the buffer.
void get_screen_row(uint16_t offset, uint8_t* row);
// 320 bytes from the buffer into display memory at the offset.
void put_screen_row(uint16_t offset, const uint8_t* row);
// The colour count times, stride bytes apart.
void fill_screen_strided(uint16_t offset, uint16_t count, uint8_t colour, uint16_t stride);
// 200 bytes 320 apart (one column) into consecutive buffer bytes.
void get_screen_column(uint16_t offset, uint8_t* column);
void put_screen_column(uint16_t offset, const uint8_t* column);
