// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sequencer: walks the song's order list and patterns row by row and turns the events of its eight
// tracks into note starts and releases on the channel records. It never writes the chip itself.
#include <cstdint>

#include "music/song_format.h"

struct TrackState {
  uint16_t pattern_offset;  // 2 x pattern number; 0x1FE: the track is silent for this order row
  uint16_t event_offset;    // byte offset of the next event from the pattern's start
  int16_t wait_rows;        // the track reads events in a row where the decremented value is below zero
  uint8_t transpose;        // added modulo 256 to every note the track starts
};

inline constexpr uint16_t SILENT_PATTERN_OFFSET = 2 * AWS_SILENT_PATTERN;
inline constexpr int MARKER_SLOTS = 4;

// The player's state, which the timer handler reads and writes on every tick; the main program changes
// it only in change_song, start_song and stop_music, while song_playing is 0.
extern uint8_t song_playing;     // 1 while the sequencer plays rows
extern int16_t row_countdown;    // ticks to the next row: one is played when it falls below zero
extern uint16_t tempo;           // row_countdown's reload, so rows follow every tempo + 1 ticks
extern uint16_t order_position;  // the order row the tracks play
extern TrackState tracks[AWS_TRACKS];
// Values left by marker events for a host that follows the music; the show never reads them.
extern uint16_t marker_slots[MARKER_SLOTS];

// One timer tick: counts down to the next row and plays it when due. Pattern ends that would load
// rows for ever within the tick end it with the track at hand parked where it stands; a chain of order
// rows that reaches no ordinary row leaves every track silent.
void sequencer_tick();
// Sets up the eight tracks from the order row at order_position, following jump rows.
void load_order_row();
