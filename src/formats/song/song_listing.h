// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable listings of an AWS song file for `hdemo-tool song info` and `song dump`. They read the file
// only through the bounded song views, so any bytes at all give a listing.
#include <cstdint>
#include <string>
#include <vector>

#include "music/song_format.h"

namespace formats {

// What song info says of a file too short for the song tables, and render and export refuse it with.
inline constexpr const char* NO_SONGS = "no songs: the file is too short for the song tables";

// One line per song: number, start position, tempo (and the row rate at the music's 54.6 ticks per
// second), the ordinary rows it plays and where it loops. Songs 1 to 31 whose start and tempo are
// both 0 are unused table entries and left out.
std::string song_info(SongView song);
// The order rows the songs play, then every pattern they name with its events, then every program
// those events start with its commands.
std::string song_dump(SongView song);
// The numbers of the songs that song_info lists, in order; none for a file too short for the song tables.
std::vector<uint8_t> song_numbers(SongView song);

}  // namespace formats
