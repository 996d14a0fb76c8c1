// SPDX-License-Identifier: GPL-3.0-or-later
// Song selection through the archive: what change_song loads, starts and installs, and what stop_music
// writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/fixtures.h"
#include "assets/members.h"
#include "aws_builder.h"
#include "music/song_data.h"
#include "player_fixture.h"

namespace music_test {
namespace {

// Song s of file f has tempo 10 * f + s + 1, so the tempo tells which one was started.
std::vector<uint8_t> song_file(int file_index) {
  // All 32 songs share one row, which a jump row repeats forever, so the music never ends by
  // itself and the songs differ in nothing but their tempo.
  AwsBuilder b;
  uint8_t prog = b.program({note_frequency(0), key_on(), stay()});
  uint8_t p = b.pattern({note(0, prog, 20), rest(), pattern_end()});
  uint16_t row = b.row({{p}});
  b.jump_row(row);
  for (uint8_t s = 0; s < 32; ++s) b.song(s, row, static_cast<uint16_t>(10 * file_index + s + 1));
  return b.bytes();
}

class SongSelectionTest : public PlayerTest {
 protected:
  SongSelectionTest() {
    // Port writes are left out so that the recorder lists service calls only; the tests take an
    // empty list to mean that no file or vector was touched.
    recorder.record_port_writes = false;
    machine.set_recorder(&recorder);
    serve({song_file(0), song_file(1), song_file(2)});
  }
  // The position in the list picks the member name, so files[f] is what change_song(f, ...) loads.
  // A later call puts a new archive in place of the old one.
  void serve(const std::vector<std::vector<uint8_t>>& files) {
    std::vector<assets_test::Member> members;
    for (size_t f = 0; f < files.size(); ++f) members.push_back({song_file_names[f], files[f]});
    machine.files().serve_copy("HDEMO.DAT", assets_test::archive(members));
  }
  size_t count(const std::string& name) const {
    auto names = recorder.names();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }
  // A call that was not made gives -1, which is earlier than any real time. An "earlier than"
  // check on the result therefore needs a count beside it to prove that the call happened.
  pc::VirtualTime first_time(const std::string& name) const {
    for (const auto& call : recorder.calls())
      if (call.name == name) return call.time;
    return -1;
  }
  pc::Recorder recorder;
};

// Eight key-offs followed by nine pairs of output levels make 26 writes. Each pair covers the two
// operators of a channel, three registers apart, such as 0x40 and 0x43; 0x3F is the strongest
// attenuation. The order matters, as the lists are compared element by element.
std::vector<OplWrite> stop_music_writes() {
  std::vector<OplWrite> out;
  for (uint8_t c = 0; c < 8; ++c) out.push_back({static_cast<uint8_t>(0xB0 + c), 0});
  for (uint8_t reg : {0x40, 0x41, 0x42, 0x48, 0x49, 0x4A, 0x50, 0x51, 0x52}) {
    out.push_back({reg, 0x3F});
    out.push_back({static_cast<uint8_t>(reg + 3), 0x3F});
  }
  return out;
}

TEST_F(SongSelectionTest, FirstCallStopsLoadsStartsAndThenInstallsAndInitialisesOnce) {
  change_song(0, 0);
  std::vector<OplWrite> expected;
  for (int i = 0; i < 3; ++i) {  // before the load, before the start, and inside the start
    auto stop = stop_music_writes();
    expected.insert(expected.end(), stop.begin(), stop.end());
  }
  expected.insert(expected.end(), {{0x01, 0}, {0x08, 0}, {0xBD, 0}});
  // Copied before take(), which clears the times along with the writes.
  std::vector<pc::VirtualTime> times = opl.times;
  EXPECT_EQ(opl.take(), expected);
  // Writes 0 to 25 are the first stop, so its last one must come before the file is opened. Three
  // stops fill 0 to 77, which makes 78 the first initialising write, and the handler must be
  // installed before it.
  EXPECT_LT(times[25], first_time("dos_open"));
  EXPECT_LT(first_time("dos_set_vector"), times[78]);
  EXPECT_EQ(machine.vector(8), &music_timer_handler);
  EXPECT_EQ(music_timer_installed, 1);
  EXPECT_EQ(song_segment, song_buffer);
  EXPECT_EQ(song_playing, 1);
  EXPECT_EQ(tempo, 1);
  EXPECT_EQ(current_song_file, 0);
  EXPECT_EQ(current_song_number, 0);

  // A new song and then a new file: neither may install the handler again.
  change_song(0, 1);
  change_song(1, 0);
  EXPECT_EQ(count("dos_set_vector"), 1u);
  EXPECT_EQ(count("dos_get_vector"), 1u);
}

TEST_F(SongSelectionTest, SameSongChangesNothing) {
  change_song(0, 0);
  // Lets the channel move away from its starting state, so that a restart would show in the
  // offsets compared below.
  run_timer_ticks(5);
  opl.take();
  recorder.clear();
  ChannelState before = channels[0];
  pc::VirtualTime now = machine.now();
  change_song(0, 0);
  EXPECT_TRUE(opl.writes.empty());
  EXPECT_TRUE(recorder.calls().empty());
  // Not even a wait for the retrace may happen, since that would move the clock.
  EXPECT_EQ(machine.now(), now);
  EXPECT_EQ(channels[0].command_offset, before.command_offset);
  EXPECT_EQ(channels[0].program_offset, before.program_offset);
}

TEST_F(SongSelectionTest, NewSongOfTheSameFileRestartsWithoutReading) {
  change_song(0, 0);
  run_timer_ticks(5);
  opl.take();
  recorder.clear();
  change_song(0, 1);
  EXPECT_EQ(count("dos_open"), 0u);
  EXPECT_EQ(tempo, 2);
  EXPECT_EQ(current_song_number, 1);
  // The start's own writes begin at a retrace start, after the wait.
  EXPECT_LT(opl.times[26] % pc::UNITS_PER_RETRACE, 20 * CLOCK);
  // Two stops instead of three, because the one before a load falls away, and no initialising
  // writes, because the timer is already installed.
  std::vector<OplWrite> twice = stop_music_writes();
  auto stop = stop_music_writes();
  twice.insert(twice.end(), stop.begin(), stop.end());
  EXPECT_EQ(opl.take(), twice);
}

TEST_F(SongSelectionTest, NewFileIsReloadedAndStartedEvenWithTheSameSongNumber) {
  change_song(0, 1);
  recorder.clear();
  change_song(1, 1);
  EXPECT_EQ(count("dos_open"), 1u);
  // Song 1 of file 1 has tempo 10 * 1 + 1 + 1 = 12; had only the song number been compared, it
  // would still be 2.
  EXPECT_EQ(tempo, 12);
  EXPECT_EQ(current_song_file, 1);
  recorder.clear();
  opl.take();
  change_song(1, 1);
  EXPECT_TRUE(recorder.calls().empty());
  EXPECT_TRUE(opl.writes.empty());
}

TEST_F(SongSelectionTest, UndefinedFilesAndSongsAreIgnored) {
  // The first pass has no music running and shows that a rejected call does not install the timer.
  // The second has song 31 of file 2 running, whose tempo 10 * 2 + 31 + 1 = 52 must survive all
  // the rejected calls.
  for (bool installed : {false, true}) {
    if (installed) change_song(2, 31);
    opl.take();
    recorder.clear();
    for (auto [f, s] : std::vector<std::pair<int16_t, int16_t>>{{3, 0}, {-1, 0}, {0, 32}, {0, -1}, {1, 255}}) {
      change_song(f, s);
      EXPECT_TRUE(opl.writes.empty()) << f << "," << s;
      EXPECT_TRUE(recorder.calls().empty()) << f << "," << s;
    }
    EXPECT_EQ(music_timer_installed, installed ? 1 : 0);
  }
  EXPECT_EQ(tempo, 52);
}

TEST_F(SongSelectionTest, StopMusicWritesTheSameTwentySixRegistersAndLeavesB8) {
  change_song(0, 0);
  // Sets the ninth channel's key register to a known value, so that a stop reaching it would show.
  opl_write(0xB8, 0x31);
  opl.take();
  // The second round starts from a stopped player: the writes do not depend on whether anything
  // was playing.
  for (int round = 0; round < 2; ++round) {
    stop_music();
    EXPECT_EQ(opl.take(), stop_music_writes()) << round;
  }
  for (int reg : {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x48, 0x4D, 0x50, 0x55})
    EXPECT_EQ(machine.opl_register(reg), 0x3F);
  for (int reg = 0xB0; reg <= 0xB7; ++reg) EXPECT_EQ(machine.opl_register(reg), 0);
  EXPECT_EQ(machine.opl_register(0xB8), 0x31);
  EXPECT_EQ(song_playing, 0);
  for (const ChannelState& channel : channels) EXPECT_EQ(channel.program_offset, -1);
  // The handler keeps ticking and finds nothing to do.
  run_timer_ticks(6);
  EXPECT_TRUE(opl.writes.empty());
}

TEST_F(SongSelectionTest, StartSongKeepsTheRowCountdownOfTheSongBefore) {
  change_song(0, 5);  // tempo 6
  run_timer_ticks(3);
  int16_t left = row_countdown;
  // The first tick plays a row and sets the countdown to the tempo, 6; the two ticks after it
  // bring it down to 4. The next song inherits that number although its own tempo is 1.
  EXPECT_EQ(left, 4);
  change_song(0, 0);
  EXPECT_EQ(row_countdown, left);
}

TEST_F(SongSelectionTest, LoadedLengthBoundsTheSong) {
  std::vector<uint8_t> long_file = song_file(0);
  long_file.resize(20000, 0x11);
  // 0xE0 leaves only 6 of the 16 bytes of row 0, so the row counts as outside the file and every
  // track falls silent.
  std::vector<uint8_t> short_file(long_file.begin(), long_file.begin() + 0xE0);  // header and half a row
  serve({long_file, short_file});
  change_song(0, 0);
  EXPECT_EQ(song_length, 16000);
  change_song(1, 0);
  EXPECT_EQ(song_length, 0xE0);
  for (const TrackState& track : tracks) EXPECT_EQ(track.pattern_offset, 0x1FE);
  machine.files().withdraw("HDEMO.DAT");
  change_song(2, 0);  // no archive at all: nothing is loaded, nothing plays
  EXPECT_EQ(song_length, 0);
  EXPECT_EQ(tempo, 0);
  // The song counts as playing with a length of 0, so the handler does run the sequencer here and
  // must cope with having no data.
  run_timer_ticks(20);
  EXPECT_EQ(song_playing, 1);
}

// The two tables must name the same files in the same order, because a song file is chosen by its
// index. The assertion inside the loop stops the test before it could read past the end of
// song_file_names.
TEST(SongFiles, AreTheSongMembersOfTheMemberTable) {
  int songs = 0;
  for (const ShowMember& member : SHOW_MEMBERS) {
    if (member.loader != MemberLoader::SONG) continue;
    ASSERT_LT(songs, SONG_FILE_COUNT);
    EXPECT_STREQ(song_file_names[songs++], member.name);
  }
  EXPECT_EQ(songs, SONG_FILE_COUNT);
}

}  // namespace
}  // namespace music_test
