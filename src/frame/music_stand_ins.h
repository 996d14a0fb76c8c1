#pragma once
// The music calls of the pass loop and the shut-down.
#include <cstdint>

// Selects song song_number of song file file_index; nothing happens when that song is already playing.
void change_song(int16_t file_index, int16_t song_number);
// Silences the OPL2 chip and stops the player.
void stop_music();
// Puts the timer interrupt vector and the standard timer rate back.
void restore_timer();
