// SPDX-License-Identifier: GPL-3.0-or-later
// What hdemo-tool refuses to read, and how: devices, pipes, folders and files longer than their kind can
// be are named before a byte is read; a manifest names only regular files inside its own folder; an
// extraction that fails part-way leaves no manifest that disagrees with the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "formats/archive/archive_file.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pp20/pp20_corpus.h"
#include "io/png_image.h"
#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own under the system's temporary directory and runs the
// tool's command functions inside the test process, so a refusal is judged by the returned value,
// the captured standard error and the files left behind.
class ToolInputs : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs at the same time apart. Clearing the folder
    // first matters because an aborted run whose process id comes round again could have left
    // files here.
    dir_ = fs::temp_directory_path() / ("hdemo_tool_inputs_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // remove_all deletes a symbolic link itself and never follows it, so the links to /dev/zero and
  // to files outside their folder are harmless to clean up.
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before a
  // command opens it. An existing file is replaced, and the folder in the name must already exist.
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // A file of that length that takes no room on the disk.
  void sparse(const std::string& name, uint64_t bytes) const {
    // resize_file works only on a file that exists, so an empty one is made first; the length
    // added reads as zeros.
    write(name, {});
    fs::resize_file(dir_ / name, bytes);
  }

  struct Case {
    // The command group's function; args starts with the subcommand, and message need only occur
    // somewhere in the error output.
    int (*group)(tools::cli::Args);
    std::vector<std::string> args;
    std::string message;
  };
  // Requires of each case the return value 1, the message, and exactly one line on standard error.
  // These are EXPECTs, so one failing case does not hide the next, and the joined arguments tell
  // which one it was.
  static void expect_refused(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      std::string line;
      for (const auto& a : c.args) line += a + " ";
      // GoogleTest allows one capture of standard error at a time, so a caller must not have its
      // own open here; a capture of standard output may be.
      testing::internal::CaptureStderr();
      EXPECT_EQ(c.group(c.args), 1) << line;
      const std::string error = testing::internal::GetCapturedStderr();
      EXPECT_NE(error.find(c.message), std::string::npos) << line << "\n" << error;
      EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << line << "\n" << error;
      // These words begin the text of a std::filesystem exception in common libraries; finding
      // them would mean the raw exception text reached the user.
      EXPECT_EQ(error.find("filesystem error"), std::string::npos) << error;
    }
  }

  fs::path dir_;
};

TEST_F(ToolInputs, DevicesPipesFoldersAndOverlongFilesAreRefusedBeforeTheyAreRead) {
  // Nobody opens this pipe for writing, so a plain open for reading would block the test for good;
  // the kind of file has to be found out first.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  // Each size is just past a limit named below: 5,000,000,000 bytes against 4 GiB (4,294,967,296),
  // 5 MiB against 4, 17 against 16, 40 against 32 and 70 against 64.
  sparse("5G.dat", 5'000'000'000);
  sparse("5M.txt", 5 << 20);
  sparse("17M", 17 << 20);
  sparse("40M", 40 << 20);
  sparse("70M.png", 70 << 20);
  const std::string out = path("out");
  // The last case has control characters in its file name. They must come out as the visible text
  // \x1B and \x07, or the terminal showing the error would obey them and change its title.
  expect_refused({
      {tools::archive_command, {"list", "/dev/zero"}, "/dev/zero: cannot read it: it is a device, not a regular file"},
      {tools::archive_command, {"list", path("fifo")}, "fifo: cannot read it: it is a pipe, not a regular file"},
      {tools::archive_command, {"check", path("folder")}, "folder: cannot read it: it is a folder"},
      {tools::archive_command,
       {"list", path("5G.dat")},
       "5G.dat: cannot read it: 5000000000 bytes, larger than an "
       "archive can be (4 GiB)"},
      {tools::archive_command, {"extract", path("5G.dat"), path("x")}, "larger than an archive can be"},
      {tools::archive_command, {"sheet", path("5G.dat"), "-o", path("x.png")}, "larger than an archive can be"},
      {tools::archive_command, {"build", "/dev/zero", out}, "/dev/zero: cannot read it: it is a device"},
      {tools::song_command, {"info", path("fifo")}, "it is a pipe"},
      {tools::song_command, {"compile", path("5M.txt"), "-o", out}, "larger than the 4 MiB read as song text"},
      {tools::pp20_command, {"crunch", path("17M"), out}, "larger than a PP20 stream unpacks to (16 MiB)"},
      {tools::pp20_command, {"info", path("40M")}, "larger than the 32 MiB read as a PP20 stream"},
      {tools::nvf_command, {"info", path("17M")}, "larger than the 16 MiB read as an NVF container"},
      {tools::picture_command, {"info", path("40M")}, "larger than the 32 MiB"},
      {tools::picture_command, {"build", path("70M.png"), out}, "larger than the 64 MiB read as a PNG picture"},
      {tools::nvf_command, {"build", out, "/dev/zero"}, "/dev/zero: cannot read it: it is a device"},
      {tools::archive_command, {"list", path("\x1B]0;title\x07")}, "\\x1B]0;title\\x07: cannot read it: No such file"},
  });
  // Several of the cases name this path as their output, so a command that opened its output
  // before checking its input would leave a file here.
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ToolInputs, AManifestNamesOnlyRegularFilesInsideItsFolder) {
  fs::create_directories(dir_ / "shared" / "sub");
  // The secret lies next to shared, so ../secret reaches it from the manifest's folder. A link's
  // relative target counts from the folder holding the link: out-link leads to the secret, in-link
  // to shared/sub/inside, and loop to itself.
  write("secret", {1, 2, 3});
  write("shared/sub/inside", {4, 5});
  fs::create_symlink("../secret", dir_ / "shared" / "out-link");
  fs::create_symlink("sub/inside", dir_ / "shared" / "in-link");
  fs::create_symlink("/dev/zero", dir_ / "shared" / "zero");
  fs::create_symlink("loop", dir_ / "shared" / "loop");
  ASSERT_EQ(::mkfifo((dir_ / "shared" / "fifo").c_str(), 0600), 0);
  const std::string out = path("out.dat");
  // Rewrites the same manifest on each call and returns its path. The first entry is good, so a
  // refusal must come from the second, and after an entry that could already have been written.
  auto manifest = [&](const std::string& file) {
    std::ofstream(dir_ / "shared" / "archive.manifest") << "INSIDE sub/inside\nX " << file << "\n";
    return path("shared/archive.manifest");
  };
  // The zero link is refused for where it leads, not for being a device. The entries fifo and sub
  // do lie inside the folder, so they pass that check and are stopped by their kind. The path
  // sub/../../secret climbs out only at its second step up.
  const std::vector<std::pair<std::string, std::string>> refused{
      {path("secret"), "its file " + path("secret") + " is an absolute path"},
      {"../secret", "its file ../secret lies outside the manifest's folder once its links are followed"},
      {"sub/../../secret", "lies outside the manifest's folder"},
      {"out-link", "its file out-link lies outside the manifest's folder"},
      {"zero", "its file zero lies outside the manifest's folder"},
      {"loop", "its file loop cannot be read: Too many levels of symbolic links"},
      {"missing", "its file missing cannot be read: No such file or directory"},
      {"fifo", "fifo: cannot read it: it is a pipe, not a regular file"},
      {"sub", "sub: cannot read it: it is a folder"},
  };
  // One case at a time, because the next call of manifest overwrites the file and the output is
  // checked after each.
  for (const auto& [file, message] : refused) {
    expect_refused({{tools::archive_command, {"build", manifest(file), out}, message}});
    EXPECT_FALSE(fs::exists(out)) << file;
  }
  // A link that stays inside is followed.
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"build", manifest("in-link"), out}), 0);
  const std::vector<formats::ArchiveMember> members =
      formats::read_archive(tools::read_input(out, tools::ARCHIVE_INPUT));
  ASSERT_EQ(members.size(), 2u);
  // Members keep the manifest's order, so index 1 is X; it holds the bytes of sub/inside, the file
  // the link leads to.
  EXPECT_EQ(members[1].bytes, (std::vector<uint8_t>{4, 5}));
}

TEST_F(ToolInputs, FaultsOfStreamsAndFoldersAreSentencesOnStandardError) {
  // A PP20 signature and four plausible table bytes, then 40 filler bytes of i * 73 cut to eight
  // bits (i = 4 gives 292 - 256 = 36), so the fault lies in the packed data and not in the
  // signature.
  std::vector<uint8_t> broken{'P', 'P', '2', '0', 9, 10, 12, 13};
  for (int i = 0; i < 40; ++i) broken.push_back(static_cast<uint8_t>(i * 73));
  broken.insert(broken.end(), {0, 0x40, 0, 0});  // 16384 bytes, no skipped bits
  write("broken.pp", broken);
  write("archive.dat", formats::build_archive({{"A", {1}}}));
  fs::create_symlink("loop", dir_ / "loop");
  testing::internal::CaptureStdout();
  expect_refused({
      {tools::pp20_command, {"info", path("broken.pp")}, "pp20 info: " + path("broken.pp") + ": "},
      {tools::archive_command,
       {"extract", path("archive.dat"), path("loop")},
       path("loop") + ": cannot create the folder: Too many levels of symbolic links"},
      {tools::archive_command,
       {"extract", path("archive.dat"), path("archive.dat")},
       path("archive.dat") + ": cannot create the folder: "},
  });
  // The refused pp20 info must still have printed its report to standard output, apart from the
  // error sentence.
  const std::string listing = testing::internal::GetCapturedStdout();
  EXPECT_NE(listing.find("decrunch"), std::string::npos) << listing;
}

// Frames past those the scene shows never reach the screen; a container of thousands would only fill memory.
TEST_F(ToolInputs, TheSheetDrawsTheFramesTheSceneShows) {
  std::vector<formats::NvfFrame> frames;
  for (uint32_t n = 0; n < 6; ++n) frames.push_back({40, 30, pp20_corpus::picture(40, 30, n + 1)});
  const std::vector<uint8_t> palette(768, 9);
  // The same first three frames and the same palette, so the two archives differ only by the three
  // frames beyond those shown.
  const std::vector<formats::NvfFrame> shown(frames.begin(), frames.begin() + 3);  // DUNGPICS.NVF shows 3
  write("six.dat", formats::build_archive({{"DUNGPICS.NVF", formats::build_nvf(2, frames, palette)}}));
  write("three.dat", formats::build_archive({{"DUNGPICS.NVF", formats::build_nvf(2, shown, palette)}}));
  testing::internal::CaptureStdout();
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"sheet", path("six.dat"), "-o", path("six.png")}), 0);
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"sheet", path("three.dat"), "-o", path("three.png")}), 0);
  testing::internal::GetCapturedStdout();
  // Whole files are compared, so extra frames may change neither the size of the sheet nor a pixel
  // of it.
  EXPECT_EQ(tools::read_input(path("six.png"), io::PNG_INPUT), tools::read_input(path("three.png"), io::PNG_INPUT));
}

TEST_F(ToolInputs, AManifestMayStartWithAByteOrderMark) {
  write("a", {1, 2});
  // The literal is split because a hex escape takes in every hex digit that follows: joined, \xBF
  // and the A would be read as one escape, \xBFA.
  std::ofstream(dir_ / "archive.manifest") << "\xEF\xBB\xBF"
                                           << "A a\n";
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"build", path("archive.manifest"), path("out.dat")}), 0);
  const std::vector<formats::ArchiveMember> members =
      formats::read_archive(tools::read_input(path("out.dat"), tools::ARCHIVE_INPUT));
  ASSERT_EQ(members.size(), 1u);
  // A mark that was not skipped would stay in front of the first name.
  EXPECT_EQ(members[0].name, "A");
}

TEST_F(ToolInputs, AnExtractionThatFailsPartWayLeavesNoManifestOfAnotherArchive) {
  // A is in both archives with different bytes, B only in the old one and C only in the new one,
  // so a mix of the two can be told from either.
  write("old.dat", formats::build_archive({{"A", {1}}, {"B", {2}}}));
  write("new.dat", formats::build_archive({{"A", {3}}, {"C", {4}}}));
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"extract", path("old.dat"), path("x")}), 0);
  ASSERT_TRUE(fs::exists(dir_ / "x" / "archive.manifest"));
  fs::create_directories(dir_ / "x" / "C");  // the new member C cannot be written
  testing::internal::CaptureStderr();
  EXPECT_EQ(tools::archive_command(std::vector<std::string>{"extract", path("new.dat"), path("x")}), 1);
  testing::internal::GetCapturedStderr();
  // A is the new one already; a manifest naming the old archive's members would now rebuild a mix.
  EXPECT_FALSE(fs::exists(dir_ / "x" / "archive.manifest"));
  // fs::remove takes away an empty folder, which clears the way for the same extraction to succeed
  // over what the failed one left.
  fs::remove(dir_ / "x" / "C");
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"extract", path("new.dat"), path("x")}), 0);
  ASSERT_EQ(tools::archive_command(std::vector<std::string>{"build", path("x/archive.manifest"), path("again.dat")}),
            0);
  // The rebuilt archive must equal the new one byte for byte, so a B left over from the old
  // extraction may not get in.
  EXPECT_EQ(tools::read_input(path("again.dat"), tools::ARCHIVE_INPUT),
            tools::read_input(path("new.dat"), tools::ARCHIVE_INPUT));
}

}  // namespace
