// SPDX-License-Identifier: GPL-3.0-or-later
// Reading AWS files through bounded views, and the helpers the song tools use to inspect and play them.
#include <gtest/gtest.h>

#include "aws_builder.h"
#include "music/song_data.h"
#include "music/song_layout.h"
#include "player_fixture.h"

namespace music_test {
namespace {

// The view only points into the vector, so the vector must outlive it. A temporary will do within
// a single expression, as in the walk over a shortened file below.
SongView view(const std::vector<uint8_t>& bytes) { return SongView{bytes.data(), static_cast<uint32_t>(bytes.size())}; }

// A jump row needs 6 bytes, a skip row 4 and an ordinary row all 16. Jump targets are stored high
// byte first: 0x01, 0x00 is row 256.
TEST(SongFormatTest, OrderRowsAreClassifiedAndReadOnlyAsFarAsTheyArePresent) {
  struct Case {
    std::vector<uint8_t> row;
    OrderRowKind kind;
    uint16_t target;
  };
  const Case cases[] = {
      {{0xEF, 0xFE, 0x00, 0x01, 0x00, 0x05}, OrderRowKind::JUMP, 5},
      {{0xEF, 0xFE, 0x00, 0x01, 0x01, 0x00}, OrderRowKind::JUMP, 256},
      {{0xEF, 0xFE, 0x00, 0x02}, OrderRowKind::SKIP, 0},
      {{0xEF, 0xFE, 0x01, 0x01}, OrderRowKind::SKIP, 0},
      {{0xEF, 0xFF, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, OrderRowKind::ORDINARY, 0},
      {{0xEF, 0xFE, 0x00, 0x01, 0x00}, OrderRowKind::OUTSIDE, 0},  // a jump row cut short
      {{0xEF, 0xFE, 0x00}, OrderRowKind::OUTSIDE, 0},
      {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, OrderRowKind::OUTSIDE, 0},
      {{}, OrderRowKind::OUTSIDE, 0},
  };
  for (const Case& c : cases) {
    // The header is padded to 0xDA, where row 0 begins, so the length of the case's row decides
    // where the file ends.
    std::vector<uint8_t> bytes(0xDA, 0);
    bytes.insert(bytes.end(), c.row.begin(), c.row.end());
    OrderRow row = read_order_row(view(bytes), 0);
    EXPECT_EQ(row.kind, c.kind) << c.row.size();
    EXPECT_EQ(row.jump_target, c.target);
    // Only an ordinary row hands out a pointer to its entries, so callers must check the kind
    // before using it.
    EXPECT_EQ(row.entries != nullptr, c.kind == OrderRowKind::ORDINARY);
  }
}

TEST(SongFormatTest, WordsAndTableEntriesMustLieInTheFile) {
  std::vector<uint8_t> bytes(0x20, 0);
  bytes[0x14] = 0x1E;  // program table at 0x1E: entry 0 is the last word of the file
  bytes[0x1E] = 0x34;
  bytes[0x1F] = 0x12;
  EXPECT_EQ(song_word(view(bytes), 0x1E), 0x1234);
  // The low byte at 0x1F is present but the high byte would be at 0x20, one past the end. At
  // 0xFFFF, a 16-bit sum for the high byte would wrap round to 0 and seem to lie inside.
  EXPECT_FALSE(song_word(view(bytes), 0x1F));
  EXPECT_FALSE(song_word(view(bytes), 0xFFFF));
  EXPECT_EQ(program_start(view(bytes), 0), 0x1234);
  EXPECT_FALSE(program_start(view(bytes), 2));
  EXPECT_FALSE(pattern_start(view(bytes), 0xFFFE));
  // The tempo table lies beyond 0x20, so a file this short has no tempo even for song 0.
  EXPECT_FALSE(song_tempo(view(bytes), 0));
  EXPECT_FALSE(song_word(SongView{}, 0));
}

// Only ordinary rows are listed. Song 0 visits 0 and 1, passes over 2, visits 3, and the jump in 4
// leads back to row 1, which is reported as the loop. Song 1 meets the end of the file after row 5
// and so has no loop position.
TEST(SongLayoutTest, WalkFollowsTheOrderListToItsLoopOrItsEnd) {
  AwsBuilder b;
  b.row({});                      // 0
  b.row({});                      // 1
  b.raw_row({0xEF, 0xFE, 0, 0});  // 2: passed over
  b.row({});                      // 3
  b.jump_row(1);                  // 4
  b.row({});                      // 5: song 1 runs from here into the end of the order list
  b.song(0, 0, 3).song(1, 5, 3);
  std::vector<uint8_t> bytes = b.bytes();
  SongRows looping = walk_song_rows(view(bytes), 0);
  EXPECT_EQ(looping.positions, (std::vector<uint16_t>{0, 1, 3}));
  EXPECT_EQ(looping.loop_position, 1);
  // Row 6 is the pattern table, which reads as ordinary rows until the file ends.
  SongRows ending = walk_song_rows(view(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 0xDA + 6 * 16)), 1);
  EXPECT_EQ(ending.positions, (std::vector<uint16_t>{5}));
  EXPECT_FALSE(ending.loop_position);
}

// The last argument counts items of four bytes. Item 1 from start 0 would need bytes 4 to 7, and
// the file ends after byte 6. A start of 3 is fine: items need no alignment, and this one ends
// exactly with the file.
TEST(SongLayoutTest, ItemsAreReadWholeOrNotAtAll) {
  std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(song_item(view(bytes), 0, 0), (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_FALSE(song_item(view(bytes), 0, 1));
  EXPECT_EQ(song_item(view(bytes), 3, 0), (std::array<uint8_t, 4>{4, 5, 6, 7}));
}

class SongFilePlayerTest : public PlayerTest {};

TEST_F(SongFilePlayerTest, SongGivenAsBytesPlaysThroughTheTimerOnEachNewMachine) {
  AwsBuilder b;
  uint8_t prog = b.program({note_frequency(0), key_on(), stay()});
  uint8_t p = b.pattern({note(3, prog, 24), track_end()});
  b.song(2, b.row({{p}}), 0);
  std::vector<uint8_t> bytes = b.bytes();
  for (int run = 0; run < 2; ++run) {
    pc::Machine fresh;
    pc::MachineScope scope(fresh);
    OplLog log;
    fresh.set_listener(&log);
    // The player's state is global and outlives the machine of the first run. It has to be reset
    // so that the timer handler is installed again on the new one.
    reset_player();
    ASSERT_TRUE(load_song_bytes(bytes));
    EXPECT_EQ(song_length, bytes.size());
    play_loaded_song(2);
    EXPECT_EQ(fresh.vector(8), &music_timer_handler);
    // The note is started by the sequencer after the instruments have had their turn, so its
    // program first runs one tick later; three ticks cover both.
    for (int i = 0; i < 3; ++i) fresh.advance_to(fresh.timer().next_expiry());
    std::vector<OplWrite> tail(log.writes.end() - 2, log.writes.end());
    // Register 0xB3 holds key-on (0x20), octave block 3 (0x0C) and the top frequency bits (0x01).
    // Together with 0x6B in 0xA3 that is frequency number 0x16B.
    EXPECT_EQ(tail, (std::vector<OplWrite>{{0xA3, 0x6B}, {0xB3, 0x2D}})) << run;
  }
}

TEST_F(SongFilePlayerTest, LongFilesAreCutToTheSongBuffer) {
  std::vector<uint8_t> bytes(17000, 0);
  // An overlong song is still a successful load; only its first 16000 bytes count. Bytes given
  // directly belong to no archive file, hence the index -1.
  ASSERT_TRUE(load_song_bytes(bytes));
  EXPECT_EQ(song_length, 16000);
  EXPECT_EQ(current_song_file, -1);
}

}  // namespace
}  // namespace music_test
