#include "music/song_file_player.h"

#include <algorithm>

#include "assets/working_buffers.h"
#include "music/instruments.h"
#include "music/music_timer.h"
#include "music/sequencer.h"
#include "music/song_data.h"
#include "music/song_selection.h"

void reset_player() {
  song_playing = 0;
  row_countdown = 0;
  tempo = 0;
  order_position = 0;
  for (TrackState& track : tracks) track = TrackState{};
  for (uint16_t& slot : marker_slots) slot = 0;
  for (int c = 0; c < OPL_CHANNELS; ++c) channels[c] = ChannelState{0, 0, 0, 0, 0, 0, 0, operator_offsets[c]};
  current_song_file = -1;
  current_song_number = -1;
  music_timer_installed = 0;
  song_segment = nullptr;
  song_length = 0;
  saved_timer_vector = nullptr;
  chain_countdown = 0;
}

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
