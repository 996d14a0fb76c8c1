// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/song_layout.h"

// Lists a song's ordinary rows by asking find_ordinary_row again from the position after each row
// found, and fetches single 4-byte items by index.
SongRows walk_song_rows(SongView song, uint8_t song_number) {
  SongRows rows;
  std::optional<uint16_t> start = song_start_position(song, song_number);
  if (!start) return rows;
  std::vector<bool> played(65536);
  for (std::optional<uint16_t> position = find_ordinary_row(song, *start); position;
       position = find_ordinary_row(song, static_cast<uint16_t>(*position + 1))) {
    // Each position is listed once, so at most 65536 rows are collected before the walk ends.
    if (played[*position]) {
      rows.loop_position = position;
      break;
    }
    played[*position] = true;
    rows.positions.push_back(*position);
  }
  return rows;
}

std::optional<std::array<uint8_t, 4>> song_item(SongView song, uint16_t start, uint16_t index) {
  // The sum wraps at 16 bits: index 16384 lands on start again.
  const uint8_t* bytes = song_bytes(song, static_cast<uint16_t>(start + index * 4), 4);
  if (!bytes) return std::nullopt;
  return std::array<uint8_t, 4>{bytes[0], bytes[1], bytes[2], bytes[3]};
}
