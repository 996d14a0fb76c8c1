#include "music/song_file_player.h"

#include <algorithm>
#include <cstring>

#include "assets/working_buffers.h"
#include "music/music_timer.h"
#include "music/opl.h"
#include "music/song_data.h"
#include "music/song_selection.h"

bool load_song_bytes(std::span<const uint8_t> bytes) {
  if (!create_working_buffers()) return false;
  auto length = static_cast<uint16_t>(std::min<size_t>(bytes.size(), SONG_BUFFER_BYTES));
  std::memcpy(song_buffer, bytes.data(), length);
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
  if (!music_timer_installed) {
    install_music_timer();
    music_timer_installed = 1;
    opl_init();
  }
  current_song_number = song_number;
}
