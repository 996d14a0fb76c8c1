#include "music/sequencer.h"

#include "music/instruments.h"
#include "music/song_data.h"

uint8_t song_playing = 0;
int16_t row_countdown = 0;
uint16_t tempo = 0;
uint16_t order_position = 0;
TrackState tracks[AWS_TRACKS] = {};
uint16_t marker_slots[MARKER_SLOTS] = {};

namespace {

enum class RowEnd { NEXT_TRACK, PATTERN_END, OUT_OF_STEPS };

void set_up_track(TrackState& track, uint16_t pattern_offset, uint8_t transpose) {
  track.pattern_offset = pattern_offset;
  track.transpose = transpose;
  track.event_offset = 0;
  track.wait_rows = 0;
}

// Follows jump and skip rows from order_position to an ordinary row and sets up the tracks from it.
// When the rows run out of the song or out of steps, every track falls silent for good: the song has
// no ordinary row left to play.
void follow_order_list(SongView song, int& steps_left) {
  std::optional<uint16_t> position = find_ordinary_row(song, order_position, steps_left);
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
RowEnd play_track_row(SongView song, TrackState& track, int& steps_left) {
  while (track.pattern_offset != SILENT_PATTERN_OFFSET) {
    if (--steps_left < 0) {
      park(track);
      return RowEnd::OUT_OF_STEPS;
    }
    const uint8_t* event = current_event(song, track);
    if (!event) {
      park(track);
      return RowEnd::NEXT_TRACK;
    }
    uint8_t type = event[3];
    if (type == EVENT_PATTERN_END) return RowEnd::PATTERN_END;
    if (type == EVENT_TRACK_END) {
      park(track);
      return RowEnd::NEXT_TRACK;
    }
    track.event_offset = static_cast<uint16_t>(track.event_offset + AWS_EVENT_BYTES);
    if (type < 0x40) {
      start_note(event, type, track);
    } else if (type >= 0x80 && type < 0xC0) {
      start_note(event, type & 0x3F, track);
      track.wait_rows = event[0];
      return RowEnd::NEXT_TRACK;
    } else if (type == EVENT_WAIT) {
      track.wait_rows = event[2];
      return RowEnd::NEXT_TRACK;
    } else if (type == EVENT_RELEASE) {
      if (ChannelState* channel = event_channel(event)) channel->gate = 0;
    } else if (type == EVENT_MARKER) {
      marker_slots[event[1] & 3] = static_cast<uint16_t>(event[2] | event[3] << 8);
    } else {
      track.wait_rows = 0;  // every other type rests for this row
      return RowEnd::NEXT_TRACK;
    }
  }
  return RowEnd::NEXT_TRACK;
}

}  // namespace

void load_order_row() {
  int steps_left = SEQUENCER_STEP_LIMIT;
  follow_order_list(loaded_song(), steps_left);
}

void sequencer_tick() {
  if (!song_playing) return;
  if (--row_countdown >= 0) return;
  row_countdown = static_cast<int16_t>(tempo);

  SongView song = loaded_song();
  int steps_left = SEQUENCER_STEP_LIMIT;
  for (int t = 0; t < AWS_TRACKS; ++t) {
    TrackState& track = tracks[t];
    if (--track.wait_rows >= 0) continue;
    RowEnd end = play_track_row(song, track, steps_left);
    if (end == RowEnd::OUT_OF_STEPS) return;
    if (end == RowEnd::PATTERN_END) {
      // The order row ends for every track at once, and the new row's first events come in this tick.
      ++order_position;
      follow_order_list(song, steps_left);
      t = -1;
    }
  }
}
