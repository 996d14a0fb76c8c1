// SPDX-License-Identifier: GPL-3.0-or-later
// A song file that plays nothing, for songs whose sources are not there: songs 0 and 1 start at the one
// order row, whose only track parks on a track-end event at once.
#include "members.h"

namespace content {
namespace {

void put_word(std::vector<uint8_t>& out, size_t at, uint16_t value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

std::vector<uint8_t> silent_song() {
  constexpr size_t ORDER_LIST = 0xDA, PATTERN_TABLE = ORDER_LIST + 16, PROGRAM_TABLE = PATTERN_TABLE + 2 * 255;
  constexpr size_t PATTERN = PROGRAM_TABLE + 2 * 256, PROGRAM = PATTERN + 4;
  std::vector<uint8_t> song(PROGRAM + 4, 0);
  put_word(song, 0x14, PROGRAM_TABLE);
  put_word(song, 0x16, PATTERN_TABLE);
  // Every song starts at row 0 (the start table stays 0) with a tempo of 6.
  for (size_t s = 0; s < 32; ++s) put_word(song, 0x9A + 2 * s, 6);
  for (size_t t = 1; t < 8; ++t) song[ORDER_LIST + 2 * t] = 255;  // track 0 plays pattern 0, the rest rest
  for (size_t p = 0; p < 255; ++p) put_word(song, PATTERN_TABLE + 2 * p, PATTERN);
  for (size_t p = 0; p < 256; ++p) put_word(song, PROGRAM_TABLE + 2 * p, PROGRAM);
  song[PATTERN + 3] = 0xF4;  // track end; the program (opcode 0, stay) is never started
  return song;
}

}  // namespace content
