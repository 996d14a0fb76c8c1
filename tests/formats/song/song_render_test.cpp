// SPDX-License-Identifier: GPL-3.0-or-later
// Songs played through the real player in virtual time: the writes it makes, listings and renders of
// malformed files, and a capture played back by a reader written elsewhere (Debian's adplay) against our
// own render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "audio/dro_writer.h"
#include "audio/fixture_song.h"
#include "audio/opl_clock.h"
#include "audio/signal_stats.h"
#include "audio/wav_reader.h"
#include "audio/wav_recording.h"
#include "formats/song/fixture_song_folder.h"
#include "formats/song/song_listing.h"
#include "formats/song/song_render.h"

namespace {

using pc::UNITS_PER_SECOND;
namespace fs = std::filesystem;

// Plays songs through formats::play_song and looks at the register writes that come out, either
// collected in memory by RecordingStream or turned into DRO and WAV files. The tests check the
// timing of the writes, the wait counts in the listing, and that damaged songs still play to the
// requested end. The last one compares adplay's sound with ours by length, level and loudness over
// time.
struct Write {
  pc::VirtualTime time;
  uint8_t reg;
  uint8_t value;
};

struct RecordingStream final : audio::OplStream {
  std::vector<Write> writes;
  // Stays at -1 if finish is never called, so a missing call fails the comparisons with the end
  // time.
  pc::VirtualTime end = -1;
  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    writes.push_back({time, reg, value});
  }
  void finish(pc::VirtualTime at) override { end = at; }
};

using SongRender = song_test::FixtureSongFolder;

TEST_F(SongRender, ThePlayerWritesInTimeOrderAtTheMusicRate) {
  RecordingStream stream;
  formats::play_song(audio_test::fixture_song(), 0, 2 * UNITS_PER_SECOND, stream);
  EXPECT_EQ(stream.end, 2 * UNITS_PER_SECOND);
  ASSERT_GT(stream.writes.size(), 100u);
  EXPECT_LT(stream.writes.front().time, UNITS_PER_SECOND / 1000) << "the first stop_music comes at once";
  EXPECT_EQ(stream.writes.front().reg, 0xB0);
  // Equal times are allowed, as one tick can make several writes.
  for (size_t i = 1; i < stream.writes.size(); ++i) ASSERT_GE(stream.writes[i].time, stream.writes[i - 1].time) << i;
  EXPECT_LT(stream.writes.back().time, 2 * UNITS_PER_SECOND);
  // Key-ons of the lead (0xB0 or 0xB1 with bit 5) follow the rows: two rows of three ticks apart.
  std::vector<pc::VirtualTime> key_ons;
  for (const Write& w : stream.writes) {
    if ((w.reg == 0xB0 || w.reg == 0xB1) && (w.value & 0x20)) key_ons.push_back(w.time);
  }
  ASSERT_GE(key_ons.size(), 8u);
  const double row_pair = pc::seconds_from_units(key_ons[4] - key_ons[3]);
  // Six ticks of 22345 timer counts at 1193182 counts a second make about 0.1124 s; the tolerance
  // of 700 counts a tick comes to about 0.0035 s.
  EXPECT_NEAR(row_pair, 6.0 * (21'845.0 + 500.0) / 1'193'182.0, 6.0 * 700.0 / 1'193'182.0);
}

TEST(SongDump, WaitsAreListedAsThePlayerCountsThem) {
  music_test::AwsBuilder song;
  song.song(0, 0, 0);
  // The expected counts are those of a signed 16-bit counter that is lowered once a tick until it
  // is negative. 0 takes one tick and 32767 takes 32768. 32768 reads as -32768, wraps to 32767 on
  // the first tick and needs 32768 more, so 32769 in all. 32769 and 65535 are negative already and
  // still negative after one tick.
  song.program({music_test::wait_command(0), music_test::wait_command(32767), music_test::wait_command(32768),
                music_test::wait_command(65535), music_test::wait_command(32769), music_test::stay()});
  const std::vector<uint8_t> bytes = song.bytes();
  const std::string dump = formats::song_dump(SongView{bytes.data(), static_cast<uint32_t>(bytes.size())});
  for (const char* expected : {"      0  wait              1 ticks\n", "      1  wait              32768 ticks\n",
                               "      2  wait              32769 ticks\n", "      3  wait              1 ticks\n",
                               "      4  wait              1 ticks\n"}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
  }
}

TEST_F(SongRender, MalformedFilesGiveListingsAndRendersWithoutHarm) {
  std::vector<uint8_t> bytes = audio_test::fixture_song();
  uint32_t seed = 12345;
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<uint8_t> broken = bytes;
    // Trials 0, 4, 8, 12 and 16 cut the file at a pseudo-random length, which may fall inside any
    // table; the others keep the full length and only get changed bytes.
    broken.resize(trial % 4 == 0 ? seed % bytes.size() : bytes.size());
    for (uint8_t& b : broken) {
      // The unsigned product wraps at 32 bits, and the seed carries over from trial to trial, so
      // each run of the test damages the files in the same way. About one byte in seven is
      // replaced.
      seed = seed * 1'103'515'245 + 12'345;
      if (seed % 7 == 0) b = static_cast<uint8_t>(seed >> 16);
    }
    const SongView view{broken.data(), static_cast<uint32_t>(broken.size())};
    EXPECT_FALSE(formats::song_info(view).empty());
    EXPECT_FALSE(formats::song_dump(view).empty());
    RecordingStream stream;
    formats::play_song(broken, static_cast<uint8_t>(trial % 3), UNITS_PER_SECOND, stream);
    // A damaged song must not shorten the render: the stream still ends at the full second asked
    // for.
    EXPECT_EQ(stream.end, UNITS_PER_SECOND);
  }
}

// The DRO of one minute, played by adplay with the same emulator, against our own render of that minute.
TEST_F(SongRender, AdplayPlaysOurDroLikeOurOwnRender) {
  if (std::system("command -v adplay >/dev/null 2>&1") != 0) GTEST_SKIP() << "adplay is not installed";
  const pc::VirtualTime minute = 60 * UNITS_PER_SECOND;
  const fs::path dro_path = dir_ / "song.dro";
  const fs::path ours_path = dir_ / "ours.wav";
  const fs::path theirs_path = dir_ / "adplay.wav";
  audio::DroWriter dro(dro_path);
  formats::play_song(audio_test::fixture_song(), 0, minute, dro);
  // Both writers are still in scope when their files are read below, so the files have to be
  // complete once play_song returns.
  audio::WavRecording ours(ours_path, audio::AudioOptions{});
  formats::play_song(audio_test::fixture_song(), 0, minute, ours);
  const std::string command = "adplay -e nuked --stereo --16bit -f 49716 -O disk -d '" + theirs_path.string() + "' '" +
                              dro_path.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const auto a = audio_test::read_wav(ours_path);
  const auto b = audio_test::read_wav(theirs_path);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(b->sample_rate, 49'716u);
  const double length_ratio = static_cast<double>(b->samples.size()) / static_cast<double>(a->samples.size());
  EXPECT_NEAR(length_ratio, 1.0, 0.01);
  // Our render keeps headroom below the emulator's own level; compare at the same level.
  const double level_db =
      audio_test::decibels(audio_test::rms(a->samples) / audio::HEADROOM_GAIN / audio_test::rms(b->samples));
  EXPECT_LT(std::abs(level_db), 1.0) << level_db << " dB";
  const size_t window = 49'716 / 20;  // 50 ms
  // Compares loudness in steps of 2485 samples instead of the samples themselves, so a small shift
  // in time between the two players hardly matters. The window lasts 50 ms only at 49716 Hz, which
  // is why adplay's rate is checked first.
  const double envelope_correlation =
      audio_test::correlation(audio_test::envelope(a->samples, window), audio_test::envelope(b->samples, window));
  EXPECT_GT(envelope_correlation, 0.95);
  RecordProperty("level_db", std::to_string(level_db));
  RecordProperty("envelope_correlation", std::to_string(envelope_correlation));
  std::cout << "adplay: length ratio " << length_ratio << ", level " << level_db << " dB, envelope correlation "
            << envelope_correlation << "\n";
}

}  // namespace
