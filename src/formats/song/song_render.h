// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a song file through the show's own player on a machine of its own, in virtual time, and hands
// every register write the music makes to a stream (a WAV render, a DRO or VGM capture).
#include <cstdint>
#include <span>

#include "audio/opl_stream.h"
#include "pc/virtual_time.h"

namespace formats {

// Loads the first 16000 bytes of an AWS file as the show does, starts song `song_number` and lets
// `duration` of virtual time pass; the stream then finishes at `duration`. Throws std::runtime_error
// when the player's buffers cannot be created.
void play_song(std::span<const uint8_t> song_file, uint8_t song_number, pc::VirtualTime duration,
               audio::OplStream& stream);

}  // namespace formats
