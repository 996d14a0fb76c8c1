// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "assets/nvf.h"
#include "fixtures.h"

namespace {

using assets_test::NvfFrame;
using assets_test::packed_frame;
using assets_test::picture;
using assets_test::raw_frame;

// Checks decode_nvf_frame() on containers built in memory: a type byte, a frame count, a size
// table and the stored frames. Decode owns the container, the destination and the reported size,
// and ties them together in the one request that frame() passes on. Good containers must give the
// right pixels in each layout, while malformed ones must leave destination, margin and size as
// they were. A bad stream inside a good container also fails, but its frame's size is still
// reported.
constexpr uint32_t ROOM = 64000;

// A destination of 8 + ROOM bytes filled with 0xEE and an exact-size copy of the container, so that
// AddressSanitizer sees any access outside them.
struct Decode {
  std::vector<uint8_t> container;
  std::vector<uint8_t> block = std::vector<uint8_t>(8 + ROOM, 0xEE);
  int16_t width = -7;
  int16_t height = -7;
  NvfRequest request{};

  explicit Decode(std::vector<uint8_t> bytes, uint8_t keep_raw = 0) : container(std::move(bytes)) {
    // The request points into this object's own vectors and size fields, so a Decode must not be
    // copied or moved: the new object's request would still point at the old one. The destination
    // starts 8 bytes into the block, leaving a margin below it for packed bytes.
    request = {block.data() + 8,
               container.data(),
               0,
               keep_raw,
               &width,
               &height,
               static_cast<uint32_t>(container.size()),
               ROOM};
  }
  bool frame(int16_t n) {
    // Set before each call because the decoder writes the clamped number back into the request.
    request.frame = n;
    return decode_nvf_frame(request);
  }
  bool shows(const std::vector<uint8_t>& pixels) const {
    return std::equal(pixels.begin(), pixels.end(), block.begin() + 8);
  }
};

TEST(Nvf, FrameNumberIsClampedAndWrittenBack) {
  const std::vector<NvfFrame> frames = {packed_frame(58, 58, 10), packed_frame(320, 200, 20),
                                        packed_frame(100, 40, 30)};
  Decode d(assets_test::nvf(3, frames));
  struct Case {
    int16_t asked, decoded;
  };
  for (Case c : {Case{5, 2}, Case{-1, 0}, Case{1, 1}, Case{2, 2}, Case{-32768, 0}, Case{32767, 2}}) {
    EXPECT_TRUE(d.frame(c.asked)) << c.asked;
    EXPECT_EQ(d.request.frame, c.decoded) << c.asked;
    const NvfFrame& f = frames[c.decoded];
    EXPECT_EQ(d.width, f.width) << c.asked;
    EXPECT_EQ(d.height, f.height) << c.asked;
    // The frames were built with seeds 10, 20 and 30, so a request for 5 is clamped to frame 2 and
    // must show seed 10 * (2 + 1) = 30.
    EXPECT_TRUE(d.shows(picture(f.width, f.height, static_cast<uint8_t>(10 * (c.decoded + 1))))) << c.asked;
  }
}

TEST(Nvf, EachLayoutWalksItsSizeTable) {
  // Layouts 0 and 1 store width x height bytes per frame, kept raw here; 2 and 3 store PP20 streams. The
  // type's bit 7 is ignored.
  struct Case {
    uint8_t type;
    uint8_t keep_raw;
    std::vector<NvfFrame> frames;
    std::vector<std::pair<int16_t, int16_t>> reported;
  };
  const Case cases[] = {
      {0x00, 1, {raw_frame(30, 20, 1), raw_frame(30, 20, 2), raw_frame(30, 20, 3)}, {{30, 20}, {30, 20}, {30, 20}}},
      {0x81, 1, {raw_frame(320, 200, 1), raw_frame(10, 10, 2), raw_frame(7, 3, 3)}, {{320, 200}, {10, 10}, {7, 3}}},
      {0x02,
       0,
       {packed_frame(40, 30, 1), packed_frame(40, 30, 2), packed_frame(40, 30, 3)},
       {{40, 30}, {40, 30}, {40, 30}}},
      {0x83,
       0,
       {packed_frame(58, 58, 1), packed_frame(320, 200, 2), packed_frame(100, 40, 3)},
       {{58, 58}, {320, 200}, {100, 40}}},
  };
  for (const Case& c : cases) {
    Decode d(assets_test::nvf(c.type, c.frames, std::vector<uint8_t>(96, 0x3F)), c.keep_raw);
    // Going from the last frame to the first makes each call find its frame from the size table,
    // with no help from the call before.
    for (int16_t n = 2; n >= 0; --n) {
      EXPECT_TRUE(d.frame(n)) << "type " << int{c.type} << " frame " << n;
      EXPECT_EQ(std::make_pair(d.width, d.height), c.reported[n]) << "type " << int{c.type} << " frame " << n;
      const NvfFrame& f = c.frames[n];
      auto seed = static_cast<uint8_t>(n + 1);
      EXPECT_TRUE(d.shows(c.keep_raw ? f.stored : picture(f.width, f.height, seed)))
          << "type " << int{c.type} << " frame " << n;
    }
  }
}

TEST(Nvf, LayoutTwoReportsTheSharedSizeWhateverTheStoredLengths) {
  // Frame 1 is a 10 x 10 picture stored under the shared size 40 x 30.
  Decode d(assets_test::nvf(2, {packed_frame(40, 30, 1), packed_frame(10, 10, 2)}));
  EXPECT_TRUE(d.frame(1));
  EXPECT_EQ(d.width, 40);
  EXPECT_EQ(d.height, 30);
  // The stream decides how many pixels are written, here 100, while the reported 40 x 30 comes
  // from the table.
  EXPECT_TRUE(d.shows(picture(10, 10, 2)));
}

TEST(Nvf, MalformedContainersDecodeNothing) {
  const NvfFrame small = packed_frame(20, 10, 1);
  const std::vector<uint8_t> good = assets_test::nvf(3, {small, small});
  // Patches a copy of good without changing its length. The table entries start at 3 and 11, each
  // with a 16-bit width and height and a 32-bit stored length, low byte first. So 41 01 C8 00 at 3
  // + 8 makes frame 1 321 x 200 = 64200 pixels, more than ROOM.
  auto with = [&](std::size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> c = good;
    std::copy(bytes.begin(), bytes.end(), c.begin() + static_cast<std::ptrdiff_t>(at));
    return c;
  };
  const auto stored = static_cast<uint32_t>(small.stored.size());
  struct Case {
    const char* name;
    std::vector<uint8_t> container;
    uint32_t room = ROOM;
    uint8_t keep_raw = 0;
  };
  // Some of these pass a careless sum: -20 x -10 gives a harmless-looking 200, and frame 0's start
  // at 19 plus a length of 0xFFFFFFFF wraps to 18 in 32 bits.
  const Case cases[] = {
      {"layout 4", with(0, {0x04})},
      {"layout 127", with(0, {0xFF})},
      {"no frames", with(1, {0, 0})},
      {"negative frame count", with(1, {0xFF, 0xFF})},
      {"two header bytes", {3, 1}},
      {"size table past the container", with(1, {0xFF, 0x7F})},
      {"frame past the container", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"stored length past the container", with(3 + 8 + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"stored length wraps 32 bits", with(3 + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"pixels past the destination", with(3 + 8, {0x41, 0x01, 0xC8, 0x00})},  // 321 x 200
      {"negative width", with(3 + 8, {0xEC, 0xFF, 0xF6, 0xFF})},               // -20 x -10
      {"stored bytes past the margin", good, stored - 9},
      {"raw bytes past the destination", good, stored - 1, 1},
      {"no room given", good, 0},
      {"layout 0 pixel product past the container", assets_test::nvf(0, {NvfFrame{200, 200, small.stored}})},
  };
  for (const Case& c : cases) {
    Decode d(c.container, c.keep_raw);
    d.request.dest_room = c.room;
    EXPECT_FALSE(d.frame(1)) << c.name;
    EXPECT_EQ(d.block, std::vector<uint8_t>(8 + ROOM, 0xEE)) << c.name << ": destination or margin written";
    // Still the starting -7: a refused container must not report a size, not even one already read
    // from its table.
    EXPECT_EQ(d.width, -7) << c.name;
    EXPECT_EQ(d.height, -7) << c.name;
  }
}

TEST(Nvf, NoLimitsGivenDecodesNothing) {
  Decode d(assets_test::nvf(3, {packed_frame(20, 10, 1)}));
  // The container itself is good, so this shows that a length of 0 means no bytes rather than no
  // limit.
  d.request.source_length = 0;
  EXPECT_FALSE(d.frame(0));
  EXPECT_EQ(d.width, -7);
}

TEST(Nvf, KeepRawLeavesTheStoredBytesUnchangedAtDest) {
  const NvfFrame f = packed_frame(30, 30, 4);
  Decode d(assets_test::nvf(3, {raw_frame(5, 5, 1), f}), 1);
  EXPECT_TRUE(d.frame(1));
  EXPECT_TRUE(d.shows(f.stored));
  EXPECT_EQ(d.block[8 + f.stored.size()], 0xEE);
}

TEST(Nvf, BadStreamInsideAGoodContainerStopsInsideTheDestination) {
  // The frame's stream declares 64000 bytes, far more than its words give.
  NvfFrame f = packed_frame(20, 10, 1);
  f.stored[f.stored.size() - 4] = 0x00;
  // The trailer's three length bytes become 00 FA 00, which is 64000. That equals ROOM, so the
  // declared length fits and the failure has to come from the decrunching itself.
  f.stored[f.stored.size() - 3] = 0xFA;
  f.stored[f.stored.size() - 2] = 0x00;
  Decode d(assets_test::nvf(3, {f}));
  EXPECT_FALSE(d.frame(0));
  EXPECT_EQ(d.width, 20);  // the frame was found; its stream was not sound
}

}  // namespace
