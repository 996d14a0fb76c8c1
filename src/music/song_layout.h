// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only look at the structure of an AWS file, for the song tools: the order rows a song walks
// through, and the events of a pattern and the commands of a program as they lie in the file.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "music/song_format.h"

// The ordinary order rows song s plays, in order, when every row ends by a pattern end: from its start
// position, following jump and skip rows, until a row comes round again (loop_position names it) or
// the order list leaves the file.
struct SongRows {
  std::vector<uint16_t> positions;
  std::optional<uint16_t> loop_position;
};
SongRows walk_song_rows(SongView song, uint8_t song_number);

// The 4-byte item (pattern event or program command) at start + index * 4, or nothing when it is not
// wholly in the file.
std::optional<std::array<uint8_t, 4>> song_item(SongView song, uint16_t start, uint16_t index);
