// SPDX-License-Identifier: GPL-3.0-or-later
// The `song` commands of hdemo-tool: renders and exports of the length and format asked for, refusals
// that name the reason, and the info and dump listings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/opl_clock.h"
#include "audio/signal_stats.h"
#include "audio/wav_reader.h"
#include "formats/song/fixture_song_folder.h"
#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;

// Calls the song command group in-process on the song file that the base fixture supplies, and
// checks what render, export, info and dump produce. Sound and register files are read back from
// the fixture's folder, while listings and refusals are captured from stdout and stderr. The
// expected listings and several messages rest on the fixture file holding exactly songs 0 and 1,
// so a change to that file has to be followed here.
class SongCommand : public song_test::FixtureSongFolder {
 protected:
  int run(std::vector<std::string> args) { return tools::song_command(args); }
};

TEST_F(SongCommand, RenderWritesTheRequestedLengthAtTheChipRate) {
  const fs::path out = dir_ / "song.wav";
  ASSERT_EQ(
      run({"render", song_path_.string(), "--song", "1", "--seconds", "1.5", "-o", out.string(), "--opl", "mame"}), 0);
  const auto sound = audio_test::read_wav(out);
  ASSERT_TRUE(sound.has_value());
  EXPECT_EQ(sound->sample_rate, 49'716u);
  EXPECT_EQ(sound->channels, 1);
  // 1.5 x 49716 is 74574, but the expected count is worked out through the program's own time
  // units, so that rounding a time to those units is allowed for.
  EXPECT_EQ(sound->samples.size(),
            static_cast<size_t>(audio::first_sample_at_or_after(pc::units_from_seconds(1.5), 49'716)));
  // A file of the right length could still be silent; the level shows that song 1 was really
  // played.
  EXPECT_GT(audio_test::rms(sound->samples), 0.01);
}

TEST_F(SongCommand, ExportChoosesTheFormatByExtension) {
  for (const char* name : {"song.dro", "song.vgm"}) {
    const fs::path out = dir_ / name;
    ASSERT_EQ(run({"export", song_path_.string(), "--seconds", "2", "-o", out.string()}), 0) << name;
    std::ifstream in(out, std::ios::binary);
    // The zeros matter if the file is shorter than eight bytes: the comparison then fails on known
    // contents.
    char magic[8] = {};
    in.read(magic, 8);
    // name[5] is the first letter of the extension, after "song.". A .dro file begins with eight
    // signature bytes and a .vgm file with four, so the length compared changes with it.
    EXPECT_EQ(std::string(magic, name[5] == 'd' ? 8 : 4), name[5] == 'd' ? "DBRAWOPL" : "Vgm ");
  }
}

// Starting a song already takes longer than a millisecond: the run ends there all the same.
TEST_F(SongCommand, ADurationShorterThanTheSongsStartEnds) {
  for (const char* name : {"short.wav", "short.dro", "short.vgm"}) {
    const fs::path out = dir_ / name;
    // name[6] is the first letter after "short.": 'w' selects render, and the other two names go
    // to export.
    ASSERT_EQ(
        run({name[6] == 'w' ? "render" : "export", song_path_.string(), "--seconds", "0.001", "-o", out.string()}), 0)
        << name;
    EXPECT_TRUE(fs::is_regular_file(out)) << name;
  }
}

TEST_F(SongCommand, BadRequestsAreRefusedWithAReason) {
  const std::string song = song_path_.string();
  const std::string out = (dir_ / "x.wav").string();
  const std::string empty = (dir_ / "empty.aws").string();
  // The temporary stream creates the file and closes it at once, leaving it with no bytes.
  std::ofstream{empty};
  const std::string tables_cut = (dir_ / "cut.aws").string();
  // Ten bytes are not empty but cannot hold the song tables, so this file reaches a different
  // refusal from the empty one.
  std::ofstream(tables_cut) << "0123456789";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 is for a request wrong in itself, and 1 for one that fails on its files. Song 32 lies
  // outside 0 to 31 and gives 2, whereas song 9 is a valid number that this file lacks and gives
  // 1. "nan" has a case of its own because it compares false with every number, so a test for "0
  // or less" would let it through.
  const Case cases[] = {
      {{}, 2, "usage: hdemo-tool song COMMAND"},
      {{"play", song}, 2, "unknown command \"play\""},
      {{"render", song}, 2, "-o (or --output) names the file to write"},
      {{"render", song, "-o", out, "--song", "32"}, 2, "--song takes a whole number from 0 to 31"},
      {{"render", song, "-o", out, "--seconds", "0"}, 2, "above 0"},
      {{"render", song, "-o", out, "--seconds", "nan"}, 2, "above 0"},
      {{"render", song, "-o", out, "--opl", "adlib"}, 2, "nuked, mame, dosbox or none, not \"adlib\""},
      {{"render", song, "-o", out, "--volume", "250"}, 2, "--volume takes a whole number from 0 to 200"},
      {{"render", song, "-o", song}, 2, "is also an input"},
      {{"render", song, "-o", ""}, 2, "the output's name is empty"},
      {{"export", song, "--output=", "--seconds", "0.001"}, 2, "the output's name is empty"},
      {{"render", empty, "-o", out, "--seconds", "0.001"}, 1, "empty.aws: the file is empty; there is no song to play"},
      {{"export", empty, "-o", (dir_ / "x.dro").string(), "--seconds", "0.001"}, 1, "empty.aws: the file is empty"},
      {{"export", song, "-o", (dir_ / "x.mp3").string()}, 2, "x.mp3: export writes .dro or .vgm"},
      {{"render", song, "-o", (dir_ / "x.mp3").string()}, 2, "x.mp3: render writes .wav files"},
      {{"render", tables_cut, "-o", out}, 1, "cut.aws: no songs: the file is too short for the song tables"},
      {{"export", tables_cut, "-o", (dir_ / "x.dro").string()}, 1, "cut.aws: no songs"},
      {{"render", song, "-o", out, "--song", "9"}, 1, "has no song 9: its songs are 0 and 1"},
      {{"export", song, "-o", (dir_ / "x.vgm").string(), "--song", "2"}, 1, "has no song 2: its songs are 0 and 1"},
      {{"export", song, "-o", out, "--opl", "mame"}, 2, "unknown option --opl"},
      {{"info", (dir_ / "missing.aws").string()}, 1, "missing.aws: cannot read it"},
      {{"render", song, "-o", (dir_ / "no" / "x.wav").string(), "--seconds", "0.1"}, 1, "x.wav"},
  };
  for (const Case& c : cases) {
    // Capturing anew for each case keeps a message from an earlier one from satisfying a later
    // check.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(c.args), c.status) << c.message;
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST_F(SongCommand, InfoAndDumpDescribeTheSongs) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(run({"info", song_path_.string()}), 0);
  const std::string info = testing::internal::GetCapturedStdout();
  // The text is matched with its spaces and line end, so the column widths of the listing are
  // tested along with the numbers.
  EXPECT_NE(info.find("   0      0      2   18.21     4  0\n"), std::string::npos) << info;
  EXPECT_NE(info.find("   1      2      1   27.31     4  2\n"), std::string::npos) << info;
  // gtest allows one capture of stdout at a time, so the text of info has to be fetched before
  // this one starts.
  testing::internal::CaptureStdout();
  ASSERT_EQ(run({"dump", song_path_.string()}), 0);
  const std::string dump = testing::internal::GetCapturedStdout();
  // Each piece is looked for on its own: the spacing inside it counts, but the order of the pieces
  // in the dump does not.
  for (const char* expected : {"      4  jump to 0\n", "pattern 4 at ", "note 36 channel 0 program 0, then wait 2 rows",
                               "release channel 5", "program 3 at ", "register          0x01 = 0x20",
                               "operator-register 0xE3+op = 0x01", "hold              count 0"}) {
    EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\n" << dump;
  }
}

}  // namespace
