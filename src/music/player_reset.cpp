// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/player_reset.h"

#include "music/instruments.h"
#include "music/music_timer.h"
#include "music/sequencer.h"
#include "music/song_data.h"
#include "music/song_selection.h"

// Puts the globals of the player, sequencer and timer back to their starting values. Only memory
// changes: the chip, the interrupt vector and the timer are not written.
void reset_player() {
  song_playing = 0;
  row_countdown = 0;
  tempo = 0;
  order_position = 0;
  for (TrackState& track : tracks) track = TrackState{};
  for (uint16_t& slot : marker_slots) slot = 0;
  // Only the operator offset differs between channels: channel 3 gets 0x08.
  for (int c = 0; c < OPL_CHANNELS; ++c) channels[c] = ChannelState{0, 0, 0, 0, 0, 0, 0, operator_offsets[c]};
  current_song_file = -1;
  current_song_number = -1;
  music_timer_installed = 0;
  song_segment = nullptr;
  song_length = 0;
  saved_timer_vector = nullptr;
  chain_countdown = 0;
}
