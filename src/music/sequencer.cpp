// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/sequencer.h"

#include <optional>

#include "music/cycle_watch.h"
#include "music/instruments.h"
#include "music/song_data.h"
#include "pc/little_endian.h"

uint8_t song_playing = 0;
int16_t row_countdown = 0;
uint16_t tempo = 0;
uint16_t order_position = 0;
TrackState tracks[AWS_TRACKS] = {};
uint16_t marker_slots[MARKER_SLOTS] = {};

namespace {

enum class RowEnd { NEXT_TRACK, PATTERN_END };

void set_up_track(TrackState& track, uint16_t pattern_offset, uint8_t transpose) {
  track.pattern_offset = pattern_offset;
  track.transpose = transpose;
  track.event_offset = 0;
  track.wait_rows = 0;
}

// Follows jump and skip rows from order_position to an ordinary row and sets up the tracks from it.
// When the rows run out of the song or chase each other for ever, every track falls silent for good:
// the song has no ordinary row left to play.
void follow_order_list(SongView song) {
  std::optional<uint16_t> position = find_ordinary_row(song, order_position);
  if (!position) {
    for (TrackState& track : tracks) set_up_track(track, SILENT_PATTERN_OFFSET, 0);
    return;
  }
  order_position = *position;
  const uint8_t* entries = read_order_row(song, order_position).entries;
  for (int t = 0; t < AWS_TRACKS; ++t)
    set_up_track(tracks[t], static_cast<uint16_t>(2 * entries[2 * t]), entries[2 * t + 1]);
}

// A parked track reads its current event again on every row, as at a track end.
void park(TrackState& track) { track.wait_rows = -1; }

const uint8_t* current_event(SongView song, const TrackState& track) {
  std::optional<uint16_t> pattern = pattern_start(song, track.pattern_offset);
  if (!pattern) return nullptr;
  return song_bytes(song, static_cast<uint16_t>(*pattern + track.event_offset), AWS_EVENT_BYTES);
}

// Channel numbers above 8 name no channel record; such notes and releases are dropped.
ChannelState* event_channel(const uint8_t* event) {
  uint8_t channel = event[1] & 0x0F;
  return channel < OPL_CHANNELS ? &channels[channel] : nullptr;
}

void start_note(const uint8_t* event, uint8_t note_number, const TrackState& track) {
  ChannelState* channel = event_channel(event);
  if (!channel) return;
  channel->note = static_cast<uint8_t>(note_number + track.transpose);
  channel->program_offset = static_cast<int16_t>(2 * event[2]);
  channel->command_offset = 0;
  channel->countdown = 0;
  channel->gate = 1;
}

// Reads the track's events until one ends its row.
RowEnd play_track_row(SongView song, TrackState& track) {
  for (uint32_t read = 0; track.pattern_offset != SILENT_PATTERN_OFFSET; ++read) {
    if (read == AWS_EVENT_WALK_LIMIT) {  // the row would read the same events round and round
      park(track);
      return RowEnd::NEXT_TRACK;
    }
    const uint8_t* event = current_event(song, track);
    if (!event) {
      park(track);
      return RowEnd::NEXT_TRACK;
    }
    const uint8_t type = event[3];
    const EventKind kind = event_kind(type);
    // A pattern end and a track end are read again; the track moves past every other event.
    if (kind != EventKind::PATTERN_END && kind != EventKind::TRACK_END) {
      track.event_offset = static_cast<uint16_t>(track.event_offset + AWS_EVENT_BYTES);
    }
    switch (kind) {
      case EventKind::PATTERN_END:
        return RowEnd::PATTERN_END;
      case EventKind::TRACK_END:
        park(track);
        return RowEnd::NEXT_TRACK;
      case EventKind::NOTE:
        start_note(event, event_note(type), track);
        break;
      case EventKind::NOTE_THEN_WAIT:
        start_note(event, event_note(type), track);
        track.wait_rows = event[0];
        return RowEnd::NEXT_TRACK;
      case EventKind::WAIT:
        track.wait_rows = event[2];
        return RowEnd::NEXT_TRACK;
      case EventKind::RELEASE:
        if (ChannelState* channel = event_channel(event)) channel->gate = 0;
        break;
      case EventKind::MARKER:
        marker_slots[event[1] & 3] = pc::read_u16(event + 2);
        break;
      case EventKind::REST:
        track.wait_rows = 0;
        return RowEnd::NEXT_TRACK;
    }
  }
  return RowEnd::NEXT_TRACK;
}

}  // namespace

void load_order_row() { follow_order_list(loaded_song()); }

void sequencer_tick() {
  if (!song_playing) return;
  if (--row_countdown >= 0) return;
  row_countdown = static_cast<int16_t>(tempo);

  SongView song = loaded_song();
  // The rows loaded by pattern ends in this tick: each starts afresh, so the next one follows from its
  // position alone, and a position that comes round again would come round for ever.
  std::optional<CycleWatch<uint16_t>> loaded_rows;
  for (int t = 0; t < AWS_TRACKS; ++t) {
    TrackState& track = tracks[t];
    if (--track.wait_rows >= 0) continue;
    if (play_track_row(song, track) == RowEnd::PATTERN_END) {
      // The order row ends for every track at once, and the new row's first events come in this tick.
      ++order_position;
      follow_order_list(song);
      if (!loaded_rows) {
        loaded_rows = CycleWatch<uint16_t>{order_position};
      } else if (came_round(*loaded_rows, order_position)) {
        park(tracks[0]);
        return;
      }
      t = -1;
    }
  }
}
