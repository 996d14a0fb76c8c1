// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the player finds the loaded song: song_segment is the first byte of the file in song_buffer, and
// song_length counts the bytes that the last load placed there. The timer handler reads the song only
// through loaded_song(), so nothing it reads lies outside those bytes.
#include <cstdint>

#include "music/song_format.h"

extern const uint8_t* song_segment;
extern uint16_t song_length;

// Points the player at a song buffer (once, by the first change_song).
void set_song_segment(const uint8_t* segment);

inline SongView loaded_song() { return SongView{song_segment, song_segment ? song_length : 0u}; }
