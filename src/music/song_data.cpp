// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/song_data.h"

// Holds the pointer and length behind loaded_song(), initially an empty view.
const uint8_t* song_segment = nullptr;
uint16_t song_length = 0;

void set_song_segment(const uint8_t* segment) { song_segment = segment; }
