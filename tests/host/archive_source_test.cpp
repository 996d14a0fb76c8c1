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

TEST_F(ArchiveSource, AnUnreadableHdemoDatInTheFolderIsNotReplacedByTheBuiltInShow) {
  fs::create_directories(folder_ / "HDEMO.DAT");
  EXPECT_THROW(host::find_show_archive(std::nullopt, folder_), host::SetupError);
}

}  // namespace
