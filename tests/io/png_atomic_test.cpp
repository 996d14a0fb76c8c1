// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/atomic_file.h"
#include "io/png_image.h"

namespace {

namespace fs = std::filesystem;

// Checks indexed PNG files, the widening of DAC colours and the all-or-nothing writing of files.
// Tests that write do so in a folder of their own, named after the running test, which is created
// on construction and removed with its contents on destruction. Images go out and come back
// through the same library, and damaged or absent input must throw. The atomic file tests look at
// the folder afterwards, since a write that was not committed must leave it as it was.
struct TempDir {
  fs::path path =
      fs::temp_directory_path() / ("hdemo-io-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

TEST(IndexedPng, RoundTripsPixelsAndPalette) {
  TempDir dir;
  // Three by two pixels, each an index into the three palette colours.
  io::IndexedImage image{3, 2, {0, 1, 2, 2, 1, 0}, {{0, 0, 0}, {255, 0, 0}, {1, 2, 3}}};
  io::write_indexed_png(dir.path / "a.png", image);
  io::IndexedImage back = io::read_indexed_png(dir.path / "a.png");
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
  EXPECT_EQ(back.palette, image.palette);
}

TEST(IndexedPng, RejectsWhatIsNotAnIndexedPngWithTheFileName) {
  TempDir dir;
  std::ofstream(dir.path / "text.png") << "hello, not a picture";
  try {
    io::read_indexed_png(dir.path / "text.png");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("text.png"), std::string::npos);
  }
  // Valid data cut in half still begins like a PNG, so the reader has to notice the missing rest.
  auto png = io::encode_indexed_png(io::IndexedImage{2, 2, {0, 0, 0, 0}, {{0, 0, 0}}});
  png.resize(png.size() / 2);  // cut inside the picture data
  {
    std::ofstream out(dir.path / "cut.png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  EXPECT_THROW(io::read_indexed_png(dir.path / "cut.png"), std::runtime_error);
  EXPECT_THROW(io::read_indexed_png(dir.path / "missing.png"), std::runtime_error);
}

TEST(DacWidening, SpreadsSixBitsOverTheFullRange) {
  EXPECT_EQ(io::widen_dac_component(0), 0);
  EXPECT_EQ(io::widen_dac_component(63), 255);
  // A plain shift by two bits would give 128 here and only 252 for 63, short of full white.
  EXPECT_EQ(io::widen_dac_component(32), 130);
}

TEST(AtomicFile, LeavesNothingBehindWhenNotCommitted) {
  TempDir dir;
  {
    io::AtomicFile file(dir.path / "out.bin");
    file.write("abc", 3);
  }
  EXPECT_TRUE(fs::is_empty(dir.path));
  std::ofstream(dir.path / "keep.bin") << "old";
  {
    io::AtomicFile file(dir.path / "keep.bin");
    // Leaving the block without commit() drops these bytes and keeps the old file.
    file.write("new!", 4);
  }
  std::ifstream in(dir.path / "keep.bin");
  std::string content;
  in >> content;
  EXPECT_EQ(content, "old");
  io::write_file_atomically(dir.path / "keep.bin", std::vector<uint8_t>{'x'});
  // One byte shows that the three old ones were replaced, not overwritten in part.
  EXPECT_EQ(fs::file_size(dir.path / "keep.bin"), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FailsWithTheTargetNameWhenTheFolderIsMissing) {
  try {
    // The constructor itself must throw, before any write, and name the target the caller asked
    // for.
    io::AtomicFile file("/nonexistent-folder-hdemo/out.bin");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder-hdemo/out.bin"), std::string::npos);
  }
}

}  // namespace
