// SPDX-License-Identifier: GPL-3.0-or-later
// `hdemo-tool song compile` and `song decompile`: faults named by file, line and column with nothing
// written, and text that comes back to the same bytes through the files the commands write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;

// Compiles song text to song files and back through the command group, comparing the bytes written
// and the faults reported. A test writes its text into the scratch folder, runs one or more
// commands on it, and reads the results back as raw bytes. The folder's name holds only the
// process id, so tests in one program use the same path one after another and rely on TearDown to
// empty it.
class SongTextCommand : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hdemo_song_text_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  int run(std::vector<std::string> args) { return tools::song_command(args); }
  fs::path write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

// A complete small song shared by the tests: its order plays pattern a and jumps back to entry 0,
// and the pattern sounds program tone on channel 0.
constexpr const char* GOOD_SONG =
    "song 0 start 0 tempo 4\n"
    "program tone\n  note-frequency 0\n  key-on\n  hold 0\n  key-off\n  stay\nend\n"
    "pattern a\n  C-3 0 tone 4\n  release 0\n  wait 4\n  pattern-end\nend\n"
    "order\n  a\n  jump 0\nend\n";

TEST_F(SongTextCommand, FaultsAreListedWithTheirPlacesAndNothingIsWritten) {
  const fs::path text = write("bad.txt", "song 0 start 0 tempo 4\npattern a\n  C-3 12 tone\nend\n");
  const fs::path out = dir_ / "bad.aws";
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"compile", text.string(), "-o", out.string()}), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  for (const std::string& expected :
       {text.string() + ":3:7: a channel must lie between 0 and 8, not 12\n",
        text.string() + ":2:9: pattern \"a\" has no pattern-end or track-end", text.string() + ": 2 faults"}) {
    EXPECT_NE(errors.find(expected), std::string::npos) << expected << "\n" << errors;
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(SongTextCommand, CompileDecompileCompileGivesTheSameBytes) {
  const fs::path text = write("song.txt", GOOD_SONG);
  const fs::path song = dir_ / "song.aws", again_text = dir_ / "again.txt", again = dir_ / "again.aws";
  ASSERT_EQ(run({"compile", text.string(), "-o", song.string()}), 0);
  ASSERT_EQ(run({"decompile", song.string(), "-o", again_text.string()}), 0);
  // Without -o the text goes to stdout, and it must equal what the same command wrote to the file.
  testing::internal::CaptureStdout();
  ASSERT_EQ(run({"decompile", song.string()}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), read(again_text));
  ASSERT_EQ(run({"compile", again_text.string(), "-o", again.string()}), 0);
  EXPECT_EQ(read(again), read(song));
  // Two empty files would be equal as well, so the size must also exceed 218 bytes.
  EXPECT_GT(read(song).size(), 0xDAu);
}

TEST_F(SongTextCommand, AByteOrderMarkIsSkipped) {
  const fs::path plain = write("plain.txt", GOOD_SONG);
  // The three bytes are the UTF-8 byte order mark. If they were kept, they would become part of
  // the first word, "song".
  const fs::path marked = write("marked.txt", std::string("\xEF\xBB\xBF") + GOOD_SONG);
  ASSERT_EQ(run({"compile", plain.string(), "-o", (dir_ / "plain.aws").string()}), 0);
  ASSERT_EQ(run({"compile", marked.string(), "-o", (dir_ / "marked.aws").string()}), 0);
  EXPECT_EQ(read(dir_ / "marked.aws"), read(dir_ / "plain.aws"));
}

// What the text holds reaches the terminal only as visible escapes, and whole.
TEST_F(SongTextCommand, ControlBytesInMessagesAreShownEscaped) {
  // The length 41 is given because the text holds a zero byte, at which a string made from the
  // bare literal would stop. The first line takes 23 of those bytes and the second 18.
  const fs::path text =
      write("bad\x1B[1m.txt", std::string("song 0 start 0 tempo 4\n\x1B[2Jzap\0after\xC2\x9B 1\n", 41));
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"compile", text.string(), "-o", (dir_ / "x.aws").string()}), 1);
  const std::string errors = testing::internal::GetCapturedStderr();
  // The file's name is escaped like the quoted text. The pair C2 9B is one control character in
  // UTF-8, U+009B, and is shown as the single escape \x9B.
  EXPECT_NE(errors.find("bad\\x1B[1m.txt:2:1: \"\\x1B[2Jzap\\x00after\\x9B\" is not a statement"), std::string::npos)
      << errors;
  // This goes through the whole output, so a raw control byte in any other line would fail too.
  for (char c : errors) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c) << "\n" << errors;
}

TEST_F(SongTextCommand, BadRequestsAreRefused) {
  const fs::path text = write("song.txt", GOOD_SONG);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"compile", text.string()}), 2);                         // no -o
  EXPECT_EQ(run({"compile", text.string(), "-o", text.string()}), 2);    // over its input
  EXPECT_EQ(run({"decompile", (dir_ / "missing.aws").string()}), 1);     // no such file
  EXPECT_EQ(run({"decompile", text.string(), "-o", text.string()}), 2);  // over its input
  // Ends the capture and drops the text, since only the statuses matter here.
  testing::internal::GetCapturedStderr();
  // Two of the commands named the song text as their own output, so it must still read as it was
  // written.
  EXPECT_EQ(read(text), GOOD_SONG);
}

}  // namespace
