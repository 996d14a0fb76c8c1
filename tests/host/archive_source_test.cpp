// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "host/archive_source.h"
#include "host/embedded_show.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ArchiveSource : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) {
    fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string text(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

  ScratchFolder scratch_;
  const fs::path& folder_ = scratch_.path();
};

TEST_F(ArchiveSource, TheNamedArchiveComesFirstThenTheFoldersThenTheBuiltInShow) {
  fs::path named = write("other.dat", "named");
  EXPECT_EQ(text(host::find_show_archive(named, folder_).bytes()), "named");

  host::ShowArchive built_in = host::find_show_archive(std::nullopt, folder_);
  EXPECT_TRUE(built_in.built_in);
  EXPECT_EQ(built_in.bytes().data(), host::embedded_show().data());
  EXPECT_GE(built_in.bytes().size(), 800u);  // at least the directory of 50 entries

  write("HDEMO.DAT", "local");
  host::ShowArchive local = host::find_show_archive(std::nullopt, folder_);
  EXPECT_EQ(text(local.bytes()), "local");
  EXPECT_NE(local.origin.find("HDEMO.DAT"), std::string::npos);
}

TEST_F(ArchiveSource, AnUnreadableArchiveIsAnErrorNamingIt) {
  fs::create_directories(folder_ / "adir");
  for (const fs::path& path : {folder_ / "missing.dat", folder_ / "adir", fs::path("/dev/zero")}) {
    try {
      host::find_show_archive(path, folder_);
      ADD_FAILURE() << path << " was read";
    } catch (const host::SetupError& e) {
      EXPECT_NE(std::string(e.what()).find("cannot read archive '" + path.string() + "'"), std::string::npos)
          << e.what();
    }
  }
}

// A file that does not start with a directory of members is played all the same, and said so once.
TEST_F(ArchiveSource, AFileThatIsNoArchiveIsSaidSo) {
  // A directory entry: a name padded to 12 bytes and a little-endian offset.
  auto entry = [](const std::string& name, uint32_t offset) {
    std::string bytes = name;
    bytes.resize(12, '\0');
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(offset >> (8 * i));
    return bytes;
  };
  auto archive = [](std::string entries) {
    entries.resize(800, '\0');
    return entries + "member bytes";
  };
  struct Case {
    std::string bytes;
    bool archive;
  };
  const Case cases[] = {
      {archive(entry("ONE.BIN", 800) + entry("", 812)), true},
      {archive(entry("ONE.BIN", 800) + entry("TWO.BIN", 806)), true},
      {"", false},
      {"# README\nSome text that is no archive.\n", false},
      {std::string(800, '\0'), false},                                     // no member named
      {archive(entry("ONE.BIN", 900)), false},                             // past the end of the file
      {archive(entry("ONE.BIN", 12)), false},                              // inside the directory
      {archive(entry("ONE BIN", 800)), false},                             // a space in the name
      {archive(entry("ONE.BIN", 800) + "\x1b[2J" + entry("", 0)), false},  // an escape sequence
  };
  for (const Case& c : cases) {
    const host::ShowArchive played = host::find_show_archive(write("played.dat", c.bytes), folder_);
    EXPECT_EQ(text(played.bytes()), c.bytes);
    EXPECT_EQ(played.not_an_archive.empty(), c.archive) << played.not_an_archive;
    if (!c.archive) {
      EXPECT_NE(played.not_an_archive.find("played.dat"), std::string::npos);
    }
  }
  EXPECT_TRUE(host::find_show_archive(std::nullopt, folder_).not_an_archive.empty()) << "the built-in show";
}

TEST_F(ArchiveSource, AnUnreadableHdemoDatInTheFolderIsNotReplacedByTheBuiltInShow) {
  fs::create_directories(folder_ / "HDEMO.DAT");
  EXPECT_THROW(host::find_show_archive(std::nullopt, folder_), host::SetupError);
}

// DOS finds HDEMO.DAT whatever the case of its name, and so does the show; a name that only looks like it
// is passed over with a sentence for the viewer who meant it.
TEST_F(ArchiveSource, HdemoDatIsFoundInAnyCaseAndASimilarNameIsReported) {
  EXPECT_EQ(host::archive_in(folder_), host::BUILT_IN_SHOW);
  write("hdemo.dat.bak", "backup");
  write("hdemo", "a program");
  host::ShowArchive built_in = host::find_show_archive(std::nullopt, folder_);
  EXPECT_TRUE(built_in.built_in);
  EXPECT_EQ(
      built_in.passed_over,
      "playing the built-in show: 'hdemo.dat.bak' is not named HDEMO.DAT (name it on the command line to play it)");

  write("hdemo.dat", "lower");
  host::ShowArchive lower = host::find_show_archive(std::nullopt, folder_);
  EXPECT_EQ(text(lower.bytes()), "lower");
  EXPECT_EQ(lower.passed_over, "");
  EXPECT_EQ(host::archive_in(folder_), "hdemo.dat");
  write("Hdemo.Dat", "mixed");
  EXPECT_EQ(text(host::find_show_archive(std::nullopt, folder_).bytes()), "mixed") << "the first name in order";
  write("HDEMO.DAT", "exact");
  EXPECT_EQ(text(host::find_show_archive(std::nullopt, folder_).bytes()), "exact") << "the exact name first";

  EXPECT_EQ(host::find_show_archive(std::nullopt, folder_ / "gone").origin, host::BUILT_IN_SHOW)
      << "an unreadable folder holds no archive";
}

}  // namespace
