// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For tools that play a song file named on their command line instead of a member of the archive. The
// song runs through the same player, timer handler and chip writes as in the show.
#include <cstdint>
#include <span>

// Copies the first 16000 bytes of an AWS file into song_buffer (creating the working buffers when
// there are none yet) and makes them the loaded song. Returns false when the buffers cannot be created.
bool load_song_bytes(std::span<const uint8_t> bytes);
// Starts song song_number of the loaded bytes as change_song does after loading a new file: the music
// stops, the song starts, and on first use the timer handler is installed and the chip initialised.
void play_loaded_song(uint8_t song_number);
