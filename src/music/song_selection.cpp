// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/song_selection.h"

#include "assets/archive.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "music/instruments.h"
#include "music/music_timer.h"
#include "music/opl.h"
#include "music/sequencer.h"
#include "music/song_data.h"
#include "pc/opl2_registers.h"
#include "pc/services.h"

const char* const song_file_names[SONG_FILE_COUNT] = {member_name(MEMBER_SONGTIT), member_name(MEMBER_SONGLOC1),
                                                      member_name(MEMBER_SONGLOC2)};

int16_t current_song_file = -1;
int16_t current_song_number = -1;
uint16_t music_timer_installed = 0;

namespace {

constexpr uint8_t FULL_ATTENUATION = 0x3F;
// As the original: 0xB8 is left as it is, so channel 8 is not keyed off and falls silent by its levels.
constexpr int KEYED_OFF_CHANNELS = 8;

bool is_song_file(int16_t file_index) { return file_index >= 0 && file_index < SONG_FILE_COUNT; }

}  // namespace

void change_song(int16_t file_index, int16_t song_number) {
  if (!is_song_file(file_index) || song_number < 0 || song_number >= AWS_SONGS) return;
  // Each stop comes before the data it protects is replaced: once stopped, the handler reads nothing
  // from the song and touches no channel.
  if (file_index != current_song_file) {
    stop_music();
    wait_retrace();
    load_song_file(file_index);
  }
  if (!music_timer_installed) set_song_segment(song_buffer);
  if (song_number != current_song_number || file_index != current_song_file) {
    stop_music();
    wait_retrace();
    start_song(static_cast<uint8_t>(song_number));
    pc::announce(pc::ShowEventKind::SONG_START, file_index, song_number);
  }
  install_music_timer_once();
  current_song_number = song_number;
  current_song_file = file_index;
}

void install_music_timer_once() {
  if (music_timer_installed) return;
  install_music_timer();
  music_timer_installed = 1;
  opl_init();
}

void load_song_file(int16_t file_index) {
  if (!is_song_file(file_index)) return;
  uint16_t handle = open_member(song_file_names[file_index]);
  // What was read is the song: whatever an earlier, longer file left behind it is not part of it.
  song_length = read_member(handle, song_buffer, SONG_BUFFER_BYTES);
  close_member(handle);
}

// As the original: row_countdown is not reset, so the new song's first row comes when the countdown left by
// the song before runs out.
void start_song(uint8_t song_number) {
  SongView song = loaded_song();
  tempo = song_tempo(song, song_number).value_or(0);
  order_position = song_start_position(song, song_number).value_or(0);
  load_order_row();
  stop_music();
  song_playing = 1;
}

void stop_music() {
  for (int c = 0; c < KEYED_OFF_CHANNELS; ++c) opl_write(static_cast<uint8_t>(pc::OPL_KEY_ON_BASE + c), 0);
  for (uint8_t offset : operator_offsets)
    opl_write_pair(static_cast<uint8_t>(pc::OPL_LEVEL_BASE + offset), FULL_ATTENUATION);
  song_playing = 0;
  for (ChannelState& channel : channels) channel.program_offset = -1;
}
