// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/song_file_player.h"

#include <algorithm>

#include "assets/working_buffers.h"
#include "music/song_data.h"
#include "music/song_selection.h"

bool load_song_bytes(std::span<const uint8_t> bytes) {
  if (!create_working_buffers()) return false;
  auto length = static_cast<uint16_t>(std::min<size_t>(bytes.size(), SONG_BUFFER_BYTES));
  std::copy_n(bytes.begin(), length, song_buffer);
  song_length = length;
  set_song_segment(song_buffer);
  // No file of the archive is loaded now: the next change_song loads its file again.
  current_song_file = -1;
  current_song_number = -1;
  return true;
}

void play_loaded_song(uint8_t song_number) {
  stop_music();
  start_song(song_number);
  install_music_timer_once();
  current_song_number = song_number;
}
