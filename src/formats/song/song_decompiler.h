// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes an AWS file as song text that compiles back to the same bytes: the songs, the order rows they
// reach, the patterns those rows name and the programs their notes start, each at its own offset, and
// every other byte of the file as data.
#include <string>

#include "music/song_format.h"

namespace formats {

std::string decompile_song(SongView song);

}  // namespace formats
