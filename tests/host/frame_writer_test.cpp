// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "host/outputs/frame_writer.h"
#include "host/setup_error.h"
#include "io/png_image.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Drives a FrameWriter by hand: a test changes the display memory or DAC of a machine, reports a
// retrace, and looks at the PNG files that appear in the folder. Files are written behind the
// caller's back, so a test calls finish() or destroys the writer before it counts files or asks
// for an error. The machine lasts for the whole test, so its memory carries over from one run to
// the next.
class FrameWriterTest : public ::testing::Test {
 protected:
  // Retrace numbers of the files written.
  std::vector<uint64_t> written() const {
    std::vector<uint64_t> numbers;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      // Drops the 6 characters of "frame_" and the 4 of ".png": "frame_000070.png" has 16, which
      // leaves "000070", or 70. Another kind of name in the folder would make stoull throw.
      numbers.push_back(std::stoull(name.substr(6, name.size() - 10)));
    }
    // A directory is listed in no fixed order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }

  // Runs `retraces` retraces through a writer; the picture changes at the retraces listed in `changes`.
  void run(host::FrameSelection selection, uint64_t retraces, const std::vector<uint64_t>& changes = {}) {
    host::FrameWriter writer(folder_, std::move(selection), machine_);
    for (uint64_t n = 1; n <= retraces; ++n) {
      // The change comes before the retrace is reported, so retrace n already shows it.
      if (std::find(changes.begin(), changes.end(), n) != changes.end()) ++machine_.vga().memory()[n];
      writer.on_retrace(n, machine_.vga());
    }
    writer.finish();
    EXPECT_FALSE(writer.error());
    EXPECT_EQ(writer.frames_written(), written().size());
  }

  ScratchFolder scratch_;
  // Declared after scratch_, whose path it needs. The subfolder does not exist yet, so making it
  // is left to the writer.
  const fs::path folder_ = scratch_.path() / "frames";
  pc::Machine machine_;
};

TEST_F(FrameWriterTest, SelectsRetracesByEveryAtAndChanged) {
  struct Case {
    uint64_t every;
    std::vector<uint64_t> at;
    bool changed;
    std::vector<uint64_t> expected;
  };
  // With neither `every` nor `at`, all retraces are chosen; with both, either one is enough.
  // `changed` then drops a chosen picture equal to the last one written, not to the retrace
  // before: 6 is kept in the sixth case because of the change at 4.
  const Case cases[] = {
      {0, {}, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {4, {}, false, {4, 8}},
      {0, {3, 7, 50}, false, {3, 7}},
      {5, {2}, false, {2, 5, 10}},
      {0, {}, true, {1, 4, 9}},      // the picture changes at retraces 4 and 9
      {3, {}, true, {3, 6, 9}},      // 6 differs from 3, 9 from 6
      {0, {2, 3, 5}, true, {2, 5}},  // 3 shows what 2 showed
  };
  for (const Case& c : cases) {
    // Files left from the case before would be counted as this one's.
    fs::remove_all(folder_);
    run({c.every, c.at, c.changed}, 10, {4, 9});
    EXPECT_EQ(written(), c.expected);
  }
}

TEST_F(FrameWriterTest, WritesTheIndexedPictureWithTheDacWidenedToEightBits) {
  machine_.vga().memory()[0] = 7;
  machine_.vga().memory()[pc::SCREEN_BYTES - 1] = 255;
  // The DAC holds three bytes a colour, red first, so 7 * 3 is the red of colour 7 and 255 * 3 + 2
  // the blue of colour 255.
  machine_.vga().dac()[7 * 3] = 63;
  machine_.vga().dac()[7 * 3 + 1] = 32;
  machine_.vga().dac()[255 * 3 + 2] = 1;
  run({0, {1}, false}, 1);
  io::IndexedImage image = io::read_indexed_png(folder_ / "frame_000001.png");
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(image.pixels[0], 7);
  EXPECT_EQ(image.pixels.back(), 255);
  ASSERT_EQ(image.palette.size(), 256u);
  // 63 must reach the full 255, and 32 becomes 130, where a plain shift by two bits would stop at
  // 252 and 128.
  EXPECT_EQ(image.palette[7], (io::Rgb8{255, 130, 0}));
  EXPECT_EQ(image.palette[255], (io::Rgb8{0, 0, 4}));
}

TEST_F(FrameWriterTest, NamesFilesByRetraceNumber) {
  EXPECT_EQ(host::FrameWriter::file_name(70), "frame_000070.png");
  EXPECT_EQ(host::FrameWriter::file_name(12345678), "frame_12345678.png");
}

TEST_F(FrameWriterTest, AFolderThatCannotBeMadeIsASetupError) {
  fs::create_directories(folder_);
  std::ofstream(folder_ / "file") << "x";
  EXPECT_THROW(host::FrameWriter(folder_ / "file", {}, machine_), host::SetupError);
  EXPECT_THROW(host::FrameWriter(folder_ / "file" / "below", {}, machine_), host::SetupError);
}

TEST_F(FrameWriterTest, AFailedWriteStopsTheRunAndIsKept) {
  host::FrameWriter writer(folder_, {}, machine_);
  // The folder was good when the writer was made; putting a file in its place makes the later
  // writes fail.
  fs::remove_all(folder_);
  std::ofstream(folder_) << "now a file";
  writer.on_retrace(1, machine_.vga());
  writer.on_retrace(2, machine_.vga());
  writer.finish();
  ASSERT_TRUE(writer.error());
  // The first failure is the one kept, though a second frame was handed over after it.
  EXPECT_NE(writer.error()->find("frame_000001.png"), std::string::npos) << *writer.error();
  EXPECT_TRUE(machine_.stop_requested());
}

// The machine hands frames over faster than they are written, and what it copied is what appears, even
// though display memory changes at once.
TEST_F(FrameWriterTest, FramesHandedOverQuicklyAreEachWrittenAsTheyWere) {
  {
    host::FrameWriter writer(folder_, {}, machine_);
    // 200 still fits in a byte, so the first pixel of a frame is its retrace number.
    for (uint64_t n = 1; n <= 200; ++n) {
      machine_.vga().memory()[0] = static_cast<uint8_t>(n);
      writer.on_retrace(n, machine_.vga());
    }
  }  // the writer goes: what was waiting is written first
  ASSERT_EQ(written().size(), 200u);
  for (uint64_t n : {1u, 64u, 65u, 200u})
    EXPECT_EQ(io::read_indexed_png(folder_ / host::FrameWriter::file_name(n)).pixels[0], n);
}

}  // namespace
