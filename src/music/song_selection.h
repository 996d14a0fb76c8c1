// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Song selection: which song file is in song_buffer, which song plays, and stopping the music.
#include <cstdint>

inline constexpr int SONG_FILE_COUNT = 3;
extern const char* const song_file_names[SONG_FILE_COUNT];

// The songs the show plays, each a song number in one of the song files.
struct ShowSong {
  int16_t file_index;
  int16_t song_number;
};
inline constexpr ShowSong TITLE_SONG{0, 0};  // from the top of every pass
inline constexpr ShowSong FACE_SONG{0, 1};   // from the face page to the town
inline constexpr ShowSong TOWN_SONG{1, 0};   // from the town to the end of the pass

extern int16_t current_song_file;
extern int16_t current_song_number;
extern uint16_t music_timer_installed;

// Plays song song_number (0 to 31) of song file file_index (0 to 2), loading the file when it changes
// and installing the timer handler on the first call. The song already playing runs on untouched;
// numbers outside those ranges are ignored.
void change_song(int16_t file_index, int16_t song_number);
// Reads at most 16000 bytes of the song file's archive member into song_buffer.
void load_song_file(int16_t file_index);
// Starts song song_number of the loaded file from its start row.
void start_song(uint8_t song_number);
// On first use only: installs the timer handler, notes it in music_timer_installed and sets up the chip.
void install_music_timer_once();
// Keys off channels 0 to 7, puts every operator at full attenuation and stops the player.
void stop_music();
