// SPDX-License-Identifier: GPL-3.0-or-later
// The sequencer at the level of channel records and track states: row timing, event types, pattern
// ends and jumps, and what it does with events and rows that point nowhere.
#include <gtest/gtest.h>

#include <cstring>

#include "aws_builder.h"
#include "player_fixture.h"

namespace music_test {
namespace {

// Each test builds a small song with AwsBuilder, starts it through the fixture, which already
// places the first order row but runs no tick, and then steps the music by hand. What is checked
// are the globals the sequencer leaves behind: tracks, channels, marker_slots and order_position.
// An event takes four bytes, so an event_offset of 8 means that two events have been read.
class SequencerTest : public PlayerTest {};

// The marker value a track leaves in slot 0, 0 when none.
uint16_t marker0() { return marker_slots[0] == 0 ? 0 : static_cast<uint16_t>(marker_slots[0] & 0xFF); }

// At tempo 0 the markers change in ticks 1, 2 and 3. At tempo 5 a row comes every 6 ticks, so the
// third lands in tick 1 + 2 * 6 = 13, and 14 ticks are enough to see it.
TEST_F(SequencerTest, RowsFollowEveryTempoPlusOneTicks) {
  for (uint16_t song_tempo : {0, 5}) {
    // Starting a song does not reset the row countdown, so each pass needs a fresh player for its
    // first row to fall in tick 1.
    reset_player();
    AwsBuilder b;
    uint8_t p = b.pattern({marker(0, 1), rest(), marker(0, 2), rest(), marker(0, 3), rest(), track_end()});
    b.song(0, b.row({{p}}), song_tempo);
    start(b.bytes());
    std::vector<int> row_ticks;
    uint16_t last = 0;
    for (int t = 1; t <= 14; ++t) {
      tick();
      if (marker0() != last) row_ticks.push_back(t);
      last = marker0();
    }
    std::vector<int> expected = song_tempo == 0 ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 7, 13};
    EXPECT_EQ(row_ticks, expected) << "tempo " << song_tempo;
  }
}

TEST_F(SequencerTest, TempoAndStartComeFromTheSongsTableEntries) {
  AwsBuilder b;
  uint8_t p = b.pattern({marker(0, 7), track_end()});
  // An empty row first makes the song start at row 1, so a start entry that was never read could
  // not pass as 0.
  b.row({});
  uint16_t last_song_row = b.row({{p}});
  // Song 31 is the highest number a song can have, which makes its tempo at 0xD8 the last word
  // before the order rows at 0xDA.
  b.song(31, last_song_row, 9);
  std::vector<uint8_t> bytes = b.bytes();
  EXPECT_EQ(bytes[0x58], last_song_row);  // start of song 31
  EXPECT_EQ(bytes[0xD8], 9);              // tempo of song 31
  start(bytes, 31);
  EXPECT_EQ(tempo, 9);
  EXPECT_EQ(order_position, last_song_row);
  tick();
  EXPECT_EQ(marker0(), 7);
}

TEST_F(SequencerTest, ChordStartsEveryChannelInOneRowAndTheRestEndsIt) {
  AwsBuilder b;
  // Takes program number 0, so that prog is 1 and the expected program_offset of 2 differs from a
  // zeroed field.
  b.program({stay()});
  uint8_t prog = b.program({stay()});
  uint8_t p = b.pattern({note(1, prog, 20), note(2, prog, 24), rest(), note(3, prog, 5)});
  // A transpose of 0xFE acts as minus 2 in byte arithmetic: 20 becomes 18 and 24 becomes 22.
  b.song(0, b.row({{p, 0xFE}}), 0);
  start(b.bytes());
  // Values a note start must not touch, set beforehand so that a reset would show.
  channels[1].repeat_counter = 4;
  channels[1].frequency = 0x1234;
  // The fixture's tick runs the instruments before the sequencer, so the notes started here have
  // not yet executed a program command when the records are checked.
  tick();
  for (int c : {1, 2}) {
    EXPECT_EQ(channels[c].note, c == 1 ? 18 : 22);
    EXPECT_EQ(channels[c].program_offset, 2 * prog);
    EXPECT_EQ(channels[c].command_offset, 0);
    EXPECT_EQ(channels[c].countdown, 0);
    EXPECT_EQ(channels[c].gate, 1);
  }
  // A note start leaves the counter and the frequency as they were, and writes nothing to the chip.
  EXPECT_EQ(channels[1].repeat_counter, 4);
  EXPECT_EQ(channels[1].frequency, 0x1234);
  EXPECT_TRUE(opl.writes.empty());
  EXPECT_EQ(channels[3].program_offset, -1);
  // Two notes and the rest, four bytes each; the note for channel 3 belongs to the next row.
  EXPECT_EQ(tracks[0].event_offset, 12);
  tick();
  EXPECT_EQ(channels[3].note, 3);  // 5 + 0xFE, modulo 256
}

// A wait of n brings the next event n + 1 rows later. The note in row 1 waits 3, so marker 9 comes
// in row 5; the wait of 1 read there puts marker 10 in row 7.
TEST_F(SequencerTest, NoteAndWaitLetsThatManyRowsPass) {
  AwsBuilder b;
  uint8_t prog = b.program({stay()});
  uint8_t p = b.pattern({note_and_wait(0, prog, 0x05, 3), marker(0, 9), wait_event(1), marker(0, 10), track_end()});
  b.song(0, b.row({{p, 2}}), 0);
  start(b.bytes());
  std::vector<uint16_t> markers;
  for (int t = 1; t <= 7; ++t) {
    tick();
    markers.push_back(marker0());
  }
  EXPECT_EQ(channels[0].note, 7);
  // The note starts in row 1, the marker comes in row 5; the wait event of 1 takes two rows.
  EXPECT_EQ(markers, (std::vector<uint16_t>{0, 0, 0, 0, 9, 9, 10}));
}

TEST_F(SequencerTest, EventTypesThatRestEndTheRowForOneRow) {
  for (int type : {0x40, 0x7F, 0xC0, 0xEF, 0xF1, 0xF2, 0xF6, 0xFC, 0xFE, 0xFF}) {
    reset_player();
    AwsBuilder b;
    // The type is the last of an event's four bytes. The first three hold arbitrary nonzero
    // values, which must not change how long the rest lasts.
    uint8_t p = b.pattern({{3, 0, 9, static_cast<uint8_t>(type)}, marker(0, 1), track_end()});
    b.song(0, b.row({{p}}), 0);
    start(b.bytes());
    tick();
    EXPECT_EQ(tracks[0].wait_rows, 0) << type;
    EXPECT_EQ(marker0(), 0) << type;
    tick();
    EXPECT_EQ(marker0(), 1) << type;
  }
}

TEST_F(SequencerTest, SilentTrackReadsNothingWhileTheOthersPlay) {
  AwsBuilder b;
  uint8_t prog = b.program({stay()});
  uint8_t p = b.pattern({note(0, prog, 1), rest(), note(0, prog, 2), rest()});
  // Pattern number 255 marks a silent track. It is still stored as the offset 2 * 255 = 0x1FE, and
  // the transpose beside it is taken over as well.
  b.song(0, b.row({{p}, {255, 7}}), 0);
  start(b.bytes());
  tick();
  tick();
  EXPECT_EQ(tracks[1].pattern_offset, 0x1FE);
  EXPECT_EQ(tracks[1].event_offset, 0);
  EXPECT_EQ(tracks[1].transpose, 7);
  EXPECT_EQ(channels[0].note, 2);
}

// Track 2 ends the first row in its first event. Tracks 0 and 1 have by then started notes 10 and
// 11, which the second row replaces within the same tick; tracks 3 to 7 never get to their first
// patterns.
TEST_F(SequencerTest, PatternEndDropsTheLaterTracksAndStartsTheNextRowAtOnce) {
  AwsBuilder b;
  uint8_t prog = b.program({stay()});
  std::vector<TrackEntry> first(8), second(8);
  for (uint8_t t = 0; t < 8; ++t) {
    first[t].pattern = t == 2 ? b.pattern({pattern_end(), note(2, prog, 60)})
                              : b.pattern({note(t, prog, static_cast<uint8_t>(10 + t)), rest()});
    second[t].pattern = b.pattern({note(t, prog, static_cast<uint8_t>(40 + t)), rest()});
  }
  auto row_of = [&](const std::vector<TrackEntry>& e) {
    return b.row({e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]});
  };
  // The song's start row has to be added first, because the sequencer moves on to whatever row is
  // added next.
  b.song(0, row_of(first), 0);
  row_of(second);
  start(b.bytes());
  tick();
  EXPECT_EQ(order_position, 1);
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(channels[t].note, 40 + t) << t;
    // A note and a rest from the second row's pattern, counted from 0 again because the row change
    // restarts the offset.
    EXPECT_EQ(tracks[t].event_offset, 8) << t;
    EXPECT_EQ(tracks[t].wait_rows, 0) << t;
  }
}

// The second tick reads marker 2 and the pattern end, passes through the jump row to row 0 and
// plays its first row at once. Marker 1 is therefore back when the tick ends, with the offset
// behind the first rest.
TEST_F(SequencerTest, JumpRowBackToTheStartRestartsInTheSameTick) {
  AwsBuilder b;
  uint8_t p = b.pattern({marker(0, 1), rest(), marker(0, 2), pattern_end()});
  b.song(0, b.row({{p}}), 0);
  b.jump_row(0);
  start(b.bytes());
  tick();
  tick();
  EXPECT_EQ(order_position, 0);
  EXPECT_EQ(marker0(), 1);
  EXPECT_EQ(tracks[0].event_offset, 8);
}

TEST_F(SequencerTest, ReleaseDropsTheGateWithoutAChipWrite) {
  AwsBuilder b;
  uint8_t prog = b.program({stay()});
  uint8_t p = b.pattern({note(3, prog, 1), rest(), release(0x13), rest()});
  b.song(0, b.row({{p}}), 0);
  start(b.bytes());
  // The sequencer is called without the instruments, so the empty chip log at the end speaks for
  // the sequencer alone.
  sequencer_tick();
  EXPECT_EQ(channels[3].gate, 1);
  sequencer_tick();
  EXPECT_EQ(channels[3].gate, 0);  // the channel comes from the low four bits
  EXPECT_TRUE(opl.writes.empty());
}

// A parked track has wait_rows -1 and keeps its offset on the track end event. The driver on track
// 1 rests three rows and ends its pattern in the fourth tick; the new row then begins again at
// track 0, although that track's turn had already passed.
TEST_F(SequencerTest, TrackEndParksUntilTheOrderRowChanges) {
  AwsBuilder b;
  uint8_t parked = b.pattern({track_end()});
  uint8_t driver = b.pattern({rest(), rest(), rest(), pattern_end()});
  uint8_t next = b.pattern({marker(0, 5), track_end()});
  b.song(0, b.row({{parked}, {driver}}), 0);
  b.row({{next}, {driver}});
  start(b.bytes());
  for (int t = 1; t <= 3; ++t) {
    tick();
    EXPECT_EQ(tracks[0].event_offset, 0);
    EXPECT_EQ(tracks[0].wait_rows, -1);
    EXPECT_EQ(marker0(), 0);
  }
  tick();
  EXPECT_EQ(order_position, 1);
  EXPECT_EQ(marker0(), 5);
  EXPECT_EQ(tracks[0].event_offset, 4);
}

TEST_F(SequencerTest, MarkerStoresItsValueWithTheHighByteOfItsType) {
  AwsBuilder b;
  // Slot number 7 lands in slot 3, its low two bits. The value and the type byte are stored
  // together as one word, 0x42 below 0xFD.
  uint8_t p = b.pattern({marker(0x07, 0x42), track_end()});
  b.song(0, b.row({{p}}), 0);
  start(b.bytes());
  tick();
  EXPECT_EQ(marker_slots[3], 0xFD42);
}

// Starting the song already resolves the order list: row 0 jumps to 2, row 2 is skipped, and row 3
// is the first ordinary one. No tick is needed for that.
TEST_F(SequencerTest, OrderRowsJumpSkipAndCarryTheirTranspose) {
  AwsBuilder b;
  uint8_t p = b.pattern({marker(0, 3), track_end()});
  b.song(0, 0, 0);
  b.jump_row(2);                        // 0
  b.row({});                            // 1
  b.raw_row({0xEF, 0xFE, 0x00, 0x02});  // 2: not a jump row, passed over
  b.row({{p, 0xFE}, {4, 1}});           // 3
  start(b.bytes());
  EXPECT_EQ(order_position, 3);
  EXPECT_EQ(tracks[0].pattern_offset, 2 * p);
  EXPECT_EQ(tracks[0].transpose, 0xFE);
  // Pattern 4 is not defined in this song. Loading a row only stores 2 * 4; the pattern's start is
  // looked at when its events are read.
  EXPECT_EQ(tracks[1].pattern_offset, 8);
}

// Events and rows that point outside the song, name no channel, or never let the tick end.
TEST_F(SequencerTest, EventsNamingNoChannelAreDroppedButKeepTheirTiming) {
  AwsBuilder b;
  uint8_t prog = b.program({stay()});
  // The OPL2 has channels 0 to 8, so 9, 15 and 12 name none. The first two events take no time,
  // and the wait of 2 still holds the marker back until row 4.
  uint8_t p = b.pattern({note(9, prog, 1), release(15), note_and_wait(12, prog, 2, 2), marker(0, 1), track_end()});
  b.song(0, b.row({{p}}), 0);
  start(b.bytes());
  ChannelState before[OPL_CHANNELS];
  std::memcpy(before, channels, sizeof before);
  // Without the instruments nothing but the sequencer could change the channel records, which are
  // compared byte for byte below.
  for (int t = 1; t <= 3; ++t) {
    sequencer_tick();
    EXPECT_EQ(marker0(), 0);
  }
  sequencer_tick();
  EXPECT_EQ(marker0(), 1);
  EXPECT_EQ(std::memcmp(before, channels, sizeof before), 0);
}

TEST_F(SequencerTest, PatternsOutsideTheSongParkTheirTrack) {
  AwsBuilder b;
  uint8_t good = b.pattern({marker(0, 1), rest(), marker(0, 2), rest()});
  uint8_t runs_off = b.pattern({rest()});  // the last pattern: its events run into the end of the file
  b.song(0, b.row({{200}, {runs_off}, {good}}), 0);
  std::vector<uint8_t> bytes = b.bytes();
  // Table entries are two bytes with the low byte first, hence 0xF0 before 0xFF.
  uint16_t entry = static_cast<uint16_t>(b.pattern_table() + 2 * 200);
  bytes[entry] = 0xF0;  // pattern 200 starts at 0xFFF0
  bytes[entry + 1] = 0xFF;
  start(bytes);
  tick();
  tick();
  tick();
  EXPECT_EQ(tracks[0].wait_rows, -1);
  EXPECT_EQ(tracks[0].event_offset, 0);
  EXPECT_EQ(tracks[1].wait_rows, -1);
  // The rest was read and the offset moved on to 4; the event there lies past the end of the file,
  // so the track parks at that point.
  EXPECT_EQ(tracks[1].event_offset, 4);
  EXPECT_EQ(marker0(), 2);
}

// Searching for an ordinary row has to end even when there is none. The last case jumps to row
// 0x0F00, at 0xDA + 16 * 3840 = 61658, far past the file. The song still counts as playing
// afterwards; its tracks merely hold the silent pattern 255.
TEST_F(SequencerTest, OrderListsWithoutAnOrdinaryRowLeaveEveryTrackSilent) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> rows;
  };
  const std::vector<Case> cases = {
      {"jump rows chasing each other", {{0xEF, 0xFE, 0, 1, 0, 1}, {0xEF, 0xFE, 0, 1, 0, 0}}},
      {"jump to itself", {{0xEF, 0xFE, 0, 1, 0, 0}}},
      {"skip rows into the end of the file", {{0xEF, 0xFE, 0, 0}, {0xEF, 0xFE, 9, 9}}},
      {"jump far outside", {{0xEF, 0xFE, 0, 1, 0x0F, 0x00}}},
  };
  for (const Case& c : cases) {
    reset_player();
    AwsBuilder b;
    for (const auto& row : c.rows) b.raw_row(row);
    std::vector<uint8_t> bytes = b.bytes();
    // The skip case needs the file to end in its rows.
    if (c.rows[0][3] == 0) bytes.resize(0xDA + 16 * c.rows.size());
    start(bytes);
    for (const TrackState& track : tracks) EXPECT_EQ(track.pattern_offset, 0x1FE) << c.name;
    for (int t = 0; t < 3; ++t) tick();
    EXPECT_EQ(song_playing, 1) << c.name;
  }
}

// 120 rows of 40 marker events and a pattern end: about 5,000 events in one tick, all read, however
// many; only a run of pattern ends that comes round to a row again is cut.
TEST_F(SequencerTest, LongRunsOfPatternEndsInOneTickRunToTheirEnd) {
  AwsBuilder b;
  std::vector<Item> markers(40, marker(2, 7));
  markers.push_back(pattern_end());
  const uint8_t busy = b.pattern(markers);
  const uint8_t last = b.pattern({marker(3, 9), wait_event(5), pattern_end()});
  for (int r = 0; r < 120; ++r) b.row({{busy}});
  const uint16_t end = b.row({{last}});
  b.song(0, 0, 0);
  b.jump_row(0);
  start(b.bytes());
  tick();
  // The busy rows are 0 to 119, so this is row 120. The jump row behind it is not reached, because
  // the wait ends the tick first.
  EXPECT_EQ(order_position, end);
  EXPECT_EQ(marker_slots[3], 0xFD09);
  EXPECT_EQ(tracks[0].wait_rows, 5);
}

// No event in this pattern lets a row pass, so the order list returns to row 0 within one tick,
// and without a cut the tick would never return. The marker shows that the pattern was played
// before the track was parked.
TEST_F(SequencerTest, PatternEndsThatLoopForeverEndTheTickWithTheTrackParked) {
  AwsBuilder b;
  uint8_t looping = b.pattern({marker(1, 1), pattern_end()});
  b.song(0, b.row({{looping}}), 0);
  b.jump_row(0);
  start(b.bytes());
  for (int t = 0; t < 5; ++t) tick();
  EXPECT_EQ(tracks[0].wait_rows, -1);
  EXPECT_EQ(marker_slots[1], 0xFD01);
}

}  // namespace
}  // namespace music_test
