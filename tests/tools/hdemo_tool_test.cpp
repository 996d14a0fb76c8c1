// SPDX-License-Identifier: GPL-3.0-or-later
// The hdemo-tool commands, run through their group entry points on files in a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formats/archive/archive_file.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pp20/pp20_corpus.h"
#include "io/png_image.h"
#include "tools/cli.h"
#include "tools/commands.h"

namespace {

namespace fs = std::filesystem;
using tools::cli::EXIT_BAD_INPUT;
using tools::cli::EXIT_USAGE;

// Runs the pp20, archive, nvf and picture command groups through their C++ entry points, with
// arguments as a user would type them, and checks the exit statuses and the files that result.
// Every test works in a scratch folder that starts empty: write() puts inputs there, run() calls a
// group, read() fetches results for comparison. Two tests are round trips that extract, build
// again and compare bytes, so their steps depend on the files made by the steps before. The third
// runs refused commands against one folder and then lists it for anything they left.
class HdemoTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test's name does the
    // same for the tests within one program.
    dir_ = fs::temp_directory_path() / ("hdemo-tool-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left a folder under the same name, since process
    // ids come round again. The tests that list the folder count on finding only their own files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    tools::cli::write_file(path(name), bytes);
  }
  // Every file is read back with the same input setting, whatever its kind, because the tests only
  // compare the bytes.
  std::vector<uint8_t> read(const std::string& name) const {
    return tools::read_input(path(name), tools::ARCHIVE_INPUT);
  }

  // The arguments are taken by value, so a braced list at the call becomes a vector that lives
  // until the group returns.
  static int run(int (*group)(tools::cli::Args), std::vector<std::string> args) { return group(args); }

  fs::path dir_;
};

TEST_F(HdemoTool, ExtractedMembersBuildTheSameArchiveAndUnsafeNamesStayInside) {
  // 96 bytes are 32 colours of three components, which covers the pixel values 0 to 31 that the
  // mask below leaves.
  const std::vector<uint8_t> palette(96, 3);
  std::vector<uint8_t> title_pixels = pp20_corpus::picture(40, 30);
  for (uint8_t& p : title_pixels) p &= 31;  // the title line's 32 colours
  // The names try a parent path, an absolute path, a control byte, a bare "..", a name that
  // clashes once another is cleaned, and a leading '#'. The literal with \x01 is split in two
  // because the B would otherwise be read as a further hex digit.
  const std::vector<formats::ArchiveMember> members{
      {"TITEL.NVF", formats::build_nvf(2, {{40, 30, title_pixels}}, palette)},
      {"../ESCAPE", {1, 2, 3}},
      {"/etc/passwd", {4}},
      {"A\x01"
       "B",
       {5, 6}},
      {"..", {7}},
      {"A_B", {8}},
      {"#HASH", {9}},  // would start a comment line of the manifest
  };
  write("in.dat", formats::build_archive(members));
  ASSERT_EQ(run(tools::archive_command, {"extract", path("in.dat"), path("out")}), 0);

  std::set<std::string> files;
  // The walk is recursive so that a subfolder made from a slash in a name would show up: each
  // entry must lie directly in "out".
  for (const auto& entry : fs::recursive_directory_iterator(dir_ / "out")) {
    EXPECT_EQ(entry.path().parent_path(), dir_ / "out") << entry.path();
    files.insert(entry.path().filename().string());
  }
  // Slashes, the control byte and the leading '#' become underscores, and a name that starts with
  // a dot gets one in front. "A\x01B" and "A_B" both come to A_B, so one of the two files carries
  // ~2.
  EXPECT_EQ(files, (std::set<std::string>{"TITEL.NVF", "_.._ESCAPE", "_etc_passwd", "A_B", "_..", "A_B~2", "_HASH",
                                          "archive.manifest"}));
  // "../ESCAPE" joined to the output folder as it stands would land here, one level up.
  EXPECT_FALSE(fs::exists(dir_ / "ESCAPE"));

  // The file names no longer tell the members' names, so equal archives require the manifest to
  // have kept the originals, along with the members' order.
  ASSERT_EQ(run(tools::archive_command, {"build", path("out/archive.manifest"), path("again.dat")}), 0);
  EXPECT_EQ(read("again.dat"), read("in.dat"));
  EXPECT_EQ(run(tools::archive_command, {"check", path("again.dat")}), 0);
  EXPECT_EQ(run(tools::archive_command, {"list", path("again.dat")}), 0);

  // A member named like the archive is not extracted over it.
  write("self.dat", formats::build_archive({{"self.dat", {1}}}));
  const std::vector<uint8_t> before = read("self.dat");
  // The target is the folder that holds the archive, so the member's file would be the very file
  // being read.
  EXPECT_EQ(run(tools::archive_command, {"extract", path("self.dat"), dir_.string()}), EXIT_USAGE);
  EXPECT_EQ(read("self.dat"), before);
}

TEST_F(HdemoTool, UsageErrorsExitTwoAndBadInputExitsOneLeavingNoFile) {
  write("random", pp20_corpus::random_bytes(5000));
  write("short.dat", {1, 2, 3});
  // Stands for a file already present at an output path; its two bytes are compared after the
  // loop.
  write("keep", {9, 9});
  // An archive the builder would refuse: slot 2 cannot hold this member.
  std::vector<uint8_t> oversized = formats::build_archive({{"SLOGANS.NV", std::vector<uint8_t>(39993)}});
  // Index 10 comes just after the ten characters of "SLOGANS.NV". With the name at the start of
  // the archive, the F makes it "SLOGANS.NVF" after the builder has already taken the 39993 bytes
  // under the shorter name.
  oversized[10] = 'F';
  write("oversized.dat", oversized);
  struct Case {
    int (*group)(tools::cli::Args);
    std::vector<std::string> args;
    int status;
  };
  // A command wrong in itself gives EXIT_USAGE, and one that fails on the files it meets gives
  // EXIT_BAD_INPUT. Crunching "random" onto itself is thus a usage error, while crunching it onto
  // the existing "keep" is not.
  const std::vector<Case> cases{
      {tools::pp20_command, {}, EXIT_USAGE},
      {tools::pp20_command, {"squash"}, EXIT_USAGE},
      {tools::pp20_command, {"crunch", path("random")}, EXIT_USAGE},
      {tools::pp20_command, {"crunch", "--level", "9", path("random"), path("out")}, EXIT_USAGE},
      {tools::pp20_command, {"crunch", "--preset", "ultra", path("random"), path("out")}, EXIT_USAGE},
      {tools::nvf_command, {"build", "--layout", "7", path("out"), path("x.png")}, EXIT_USAGE},
      {tools::pp20_command, {"crunch", path("random"), path("random")}, EXIT_USAGE},
      {tools::pp20_command, {"crunch", path("random"), path("keep")}, EXIT_BAD_INPUT},
      {tools::pp20_command, {"crunch", path("missing"), path("out")}, EXIT_BAD_INPUT},
      {tools::pp20_command, {"decrunch", path("random"), path("out")}, EXIT_BAD_INPUT},
      {tools::pp20_command, {"info", path("short.dat")}, EXIT_BAD_INPUT},
      {tools::archive_command, {"list", path("short.dat")}, EXIT_BAD_INPUT},
      {tools::archive_command, {"check", path("oversized.dat")}, EXIT_BAD_INPUT},
      {tools::archive_command, {"extract", path("short.dat"), path("folder")}, EXIT_BAD_INPUT},
      {tools::nvf_command, {"info", path("short.dat")}, EXIT_BAD_INPUT},
      {tools::picture_command, {"extract", path("short.dat"), path("out.png")}, EXIT_BAD_INPUT},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(run(c.group, c.args), c.status) << line;
  }
  // Both files were named as outputs above, so they must still hold what was written at the start.
  EXPECT_EQ(read("keep"), (std::vector<uint8_t>{9, 9}));
  EXPECT_EQ(read("random").size(), 5000u);
  // Only the four inputs may remain. An "out", "out.png", "folder" or half-written file would mean
  // that a refused command had begun to write.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "random" || name == "short.dat" || name == "keep" || name == "oversized.dat")
        << "left behind: " << name;
  }
}

TEST_F(HdemoTool, PicturesAndContainersRoundTripThroughPng) {
  std::vector<uint8_t> palette(768);
  // The remainder keeps each component within 0 to 63, the range of a 6-bit VGA colour: entry 10
  // gives 70 % 64 = 6. PNG palettes hold 8-bit values, so the equality below also needs the
  // conversion there and back to lose nothing.
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7 % 64);
  write("raw.nvf", formats::build_raw_picture(pp20_corpus::picture(320, 200), palette));
  ASSERT_EQ(run(tools::picture_command, {"extract", path("raw.nvf"), path("raw.png")}), 0);
  ASSERT_EQ(run(tools::picture_command, {"build", path("raw.png"), path("raw2.nvf")}), 0);
  EXPECT_EQ(read("raw2.nvf"), read("raw.nvf"));

  const std::vector<uint8_t> hero_palette(palette.begin(), palette.begin() + 96);
  std::vector<uint8_t> hero = pp20_corpus::picture(128, 184);
  for (uint8_t& p : hero) p &= 31;
  write("DHEXE.DAT", formats::build_packed_picture(hero, hero_palette));
  ASSERT_EQ(run(tools::picture_command, {"extract", path("DHEXE.DAT"), path("hero.png")}), 0);
  // The picture carries 96 palette bytes, so the PNG must have 32 entries and not be filled up to
  // 256.
  EXPECT_EQ(io::read_indexed_png(path("hero.png")).palette.size(), 32u);
  ASSERT_EQ(run(tools::picture_command, {"build", "--packed", "--preset", "best", path("hero.png"), path("hero.pp")}),
            0);
  // Crunched bytes can differ with the preset, so the two files are compared after decrunching.
  ASSERT_EQ(run(tools::pp20_command, {"decrunch", path("hero.pp"), path("hero.raw")}), 0);
  ASSERT_EQ(run(tools::pp20_command, {"decrunch", path("DHEXE.DAT"), path("hexe.raw")}), 0);
  EXPECT_EQ(read("hero.raw"), read("hexe.raw"));
  EXPECT_EQ(run(tools::pp20_command, {"info", path("hero.pp")}), 0);
  // 32 colours do not fit a 16-colour palette.
  EXPECT_EQ(run(tools::picture_command, {"build", "--packed", "--colours", "16", path("hero.png"), path("x")}),
            EXIT_BAD_INPUT);

  // The frames differ in size, so a change of order or a mixed-up width would alter the rebuilt
  // file.
  std::vector<formats::NvfFrame> frames{{30, 20, pp20_corpus::picture(30, 20, 1)},
                                        {50, 10, pp20_corpus::picture(50, 10, 2)}};
  for (auto& f : frames) {
    for (uint8_t& p : f.pixels) p &= 31;
  }
  write("in.nvf", formats::build_nvf(3, frames, hero_palette));
  ASSERT_EQ(run(tools::nvf_command, {"extract", "--colours", "32", path("in.nvf"), path("frames")}), 0);
  // This build takes its output first and then the frames in order. No --layout is given, so the
  // command must arrive by itself at the 3 passed to build_nvf for the bytes to match.
  ASSERT_EQ(
      run(tools::nvf_command, {"build", path("again.nvf"), path("frames/frame-000.png"), path("frames/frame-001.png")}),
      0);
  EXPECT_EQ(read("again.nvf"), read("in.nvf"));
  EXPECT_EQ(run(tools::nvf_command, {"info", path("again.nvf")}), 0);
}

}  // namespace
