// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks a song file against the bounds the player needs: every song's order rows, jump chains,
// patterns and programs lie in the file and within the 16000 bytes of the song buffer, channels are 0
// to 8, note frequencies come from the table's 72 entries, opcodes are defined, no chain of commands
// runs for ever without yielding, and every track reaches a pattern end or a track end. Only what the
// listed songs can reach is checked: bytes the player never reads may hold anything.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "music/song_format.h"

namespace formats {

struct SongFault {
  uint16_t offset;  // the byte the fault is found at, for its place in the source
  std::string message;
};

// With `written_rows`, the order positions the song text gives: a song that plays on to any other row
// runs past the end of its order list.
std::vector<SongFault> check_song_file(SongView song, const std::vector<uint8_t>& song_numbers,
                                       const std::set<uint16_t>* written_rows = nullptr);

// The songs of `song_numbers` in which check_song_file, given each on its own, finds no fault; one pass
// for them all, walking the patterns and programs they share once.
std::vector<uint8_t> sound_songs(SongView song, const std::vector<uint8_t>& song_numbers);

}  // namespace formats
