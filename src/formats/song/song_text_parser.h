// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads song text (the format of docs/song-format.md) into a SongSource. Every fault is added to
// `diagnostics` with its place, and the parser goes on with the next line, so that one run names them
// all.
#include <string_view>
#include <vector>

#include "formats/song/song_source.h"

namespace formats {

SongSource parse_song_text(std::string_view text, std::vector<Diagnostic>& diagnostics);

// A number as the text writes it: decimal or 0x hexadecimal, with an optional sign.
std::optional<long> parse_number(std::string_view word);

// Note names: C-4, C#4, Db4 and so on; the digit is the row of twelve in the player's note table, so
// C-0 is note 0 and B-5 note 71.
std::optional<int> parse_note_name(std::string_view word);
std::string note_name(int note);

}  // namespace formats
