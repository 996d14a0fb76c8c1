// SPDX-License-Identifier: GPL-3.0-or-later
// Plays any bytes as an AWS song: the first byte picks the song number (its low five bits) and how far
// into the order list play begins (its top three: 0, 16, ... 112 rows on), the rest is the file. The
// song is served from a block of exactly its size, and the timer handler plays it for 120 ticks (2.2 s
// of music). The start row reaches far into a long song in few ticks: a tick of a crafted song can
// walk much of the file, so that 2,000 ticks of one took seconds under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "assets/working_buffers.h"
#include "frame/show_state.h"
#include "music/sequencer.h"
#include "music/song_data.h"
#include "music/song_file_player.h"
#include "music/song_selection.h"
#include "pc/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  pc::Machine machine;
  pc::MachineScope scope(machine);
  reset_show_state();
  if (!load_song_bytes({data + 1, size - 1})) return 0;
  auto exact = std::make_unique<uint8_t[]>(song_length + 1);
  std::copy(song_buffer, song_buffer + song_length, exact.get());
  set_song_segment(exact.get());
  play_loaded_song(static_cast<uint8_t>(data[0] % 32));
  order_position = static_cast<uint16_t>(order_position + data[0] / 32 * 16);
  load_order_row();
  for (int tick = 0; tick < 120; ++tick) machine.advance_to(machine.timer().next_expiry());
  stop_music();
  set_song_segment(song_buffer);
  return 0;
}
