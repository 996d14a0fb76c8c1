// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "vga/blitter.h"
#include "vga_fixture.h"

namespace {

using vga_test::Frame;

struct BlitCase {
  std::string name;
  uint16_t mode;
  int16_t x0, y0, x1, y1;
  BlitClip clip;
  int16_t src_x0 = 0, src_y0 = 0;
};

// What one pixel of the frame should hold after the blit, worked out pixel by pixel from the rules of
// the modes rather than from the clipping arithmetic.
uint8_t expected_pixel(const BlitCase& c, const Frame& before, const Frame& source, int x, int y) {
  uint8_t old = before[y * 320 + x];
  bool in_rect = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
  bool in_clip = x >= c.clip.left && x <= c.clip.right && y >= c.clip.top && y <= c.clip.bottom;
  if (!in_rect || !in_clip) return old;
  int width = c.x1 - c.x0 + 1;
  uint8_t s = c.mode == BLIT_WINDOW ? source[(c.src_y0 + y - c.y0) * 320 + c.src_x0 + x - c.x0]
                                    : source[(y - c.y0) * width + (x - c.x0)];
  if (c.mode == BLIT_BEHIND) return old < 200 ? s : old;
  if (c.mode == BLIT_TRANSPARENT) return s != 0 ? s : old;
  return s;
}

class Blitter : public vga_test::VgaTest {
 protected:
  // Runs the case on a frame of mixed colours (some 200 and above, some 0) from a source with zeros.
  Frame run(const BlitCase& c) {
    Frame frame(64000), source(64000 * 2);
    for (int i = 0; i < 64000; ++i) frame[i] = static_cast<uint8_t>(i * 13 % 256);
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : i * 31 % 256);
    before_ = frame;
    source_ = source;
    blit_clip = c.clip;
    blit_params = BlitParams{frame.data(), c.x0, c.y0, c.x1, c.y1, source.data(), c.src_x0, c.src_y0, 0, 0};
    blit(c.mode);
    return frame;
  }
  Frame before_, source_;
};

TEST_F(Blitter, EveryModeAndClipMatchesThePixelRules) {
  const BlitClip full = FULL_BLIT_CLIP;
  const BlitCase cases[] = {
      {"slide in from x0 = -128", BLIT_COPY, -128, 10, 19, 60, full},
      {"bottom cut at 205", BLIT_COPY, 5, 150, 100, 205, full},
      {"right and top cut", BLIT_COPY, 300, -20, 339, 20, full},
      {"one-pixel clip window", BLIT_COPY, 0, 0, 319, 199, {100, 160, 100, 160}},
      {"narrow box", BLIT_COPY, 0, 0, 319, 199, {90, 140, 110, 180}},
      {"behind", BLIT_BEHIND, -5, -5, 200, 150, full},
      {"transparent", BLIT_TRANSPARENT, 40, 30, 250, 190, {20, 50, 180, 300}},
      {"window at (-128, 7)", BLIT_WINDOW, -128, 7, 19, 190, full, 0, 0},
      {"window from (37, 11)", BLIT_WINDOW, 10, 10, 150, 120, full, 37, 11},
      {"mode 7 copies", 7, -50, -50, 100, 100, full},
      {"1 x 1", BLIT_COPY, 7, 9, 7, 9, full},
      {"x1 < x0", BLIT_COPY, 20, 0, 10, 10, full},
      {"wholly above", BLIT_COPY, 0, -30, 50, -1, full},
      {"wholly right", BLIT_COPY, 320, 0, 400, 10, full},
  };
  for (const BlitCase& c : cases) {
    Frame after = run(c);
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) wrong += after[y * 320 + x] != expected_pixel(c, before_, source_, x, y);
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(Blitter, StatedClippingFigures) {
  // 148 columns from x = -128: columns 0..19 come from source columns 128..147 of every row.
  Frame after = run({"", BLIT_COPY, -128, 0, 19, 3, FULL_BLIT_CLIP});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(after[y * 320 + x], source_[y * 148 + 128 + x]);
  EXPECT_EQ(after[20], before_[20]);

  // The one-pixel window writes exactly (160, 100), from source byte 100 * 320 + 160.
  after = run({"", BLIT_COPY, 0, 0, 319, 199, {100, 160, 100, 160}});
  int changed = 0;
  for (int i = 0; i < 64000; ++i) changed += after[i] != before_[i];
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(after[100 * 320 + 160], source_[100 * 320 + 160]);
}

TEST_F(Blitter, BehindKeepsHighColoursAndTransparentSkipsZero) {
  uint8_t frame[320] = {199, 200, 255};
  uint8_t source[3] = {7, 8, 9};
  blit_params = BlitParams{frame, 0, 0, 2, 0, source, 0, 0, 0, 0};
  blit(BLIT_BEHIND);
  EXPECT_EQ((Frame{frame[0], frame[1], frame[2]}), (Frame{7, 200, 255}));

  uint8_t row[320] = {1, 2, 3};
  uint8_t keyed[3] = {0, 5, 0};
  blit_params = BlitParams{row, 0, 0, 2, 0, keyed, 0, 0, 0, 0};
  blit(BLIT_TRANSPARENT);
  EXPECT_EQ((Frame{row[0], row[1], row[2]}), (Frame{1, 5, 3}));
}

TEST_F(Blitter, CoordinatesAreRelativeToDst) {
  Frame frame(64000, 0);
  uint8_t source[4] = {1, 2, 3, 4};
  blit_params = BlitParams{frame.data() + 50 * 320 + 100, 0, 0, 1, 1, source, 0, 0, 0, 0};
  blit(BLIT_COPY);
  EXPECT_EQ(frame[50 * 320 + 100], 1);
  EXPECT_EQ(frame[50 * 320 + 101], 2);
  EXPECT_EQ(frame[51 * 320 + 100], 3);
  EXPECT_EQ(frame[51 * 320 + 101], 4);
}

// blit_within cuts the rectangle to the frame dst lies in: a frame taller than the rows left below dst, or
// a dst in front of the frame, writes only inside it; rectangles inside the frame give blit's pixels.
TEST_F(Blitter, BlitWithinKeepsToTheDestinationFrame) {
  struct Case {
    const char* name;
    int32_t dst_offset;  // from the frame's start
    int16_t x0, y0, x1, y1;
    int first_x, first_y;    // where the rectangle's top left pixel lands in the frame
    int drawn_x0, drawn_y0;  // the frame pixels written: this corner ...
    int drawn_x1, drawn_y1;  // ... to this one
  };
  const Case cases[] = {
      {"title of 100 rows at row 152", 152 * 320 + 10, 0, 0, 299, 99, 10, 152, 10, 152, 309, 199},
      // blit_clip, relative to dst, still ends the rectangle at its row 199 (frame row 148).
      {"dst in front of the frame, at column 280 of row -51", -50 * 320 - 40, 0, 0, 399, 299, 280, -51, 280, 0, 319,
       148},
      {"rectangle inside", 20 * 320 + 30, 0, 0, 49, 9, 30, 20, 30, 20, 79, 29},
      {"past the end of the row", 5 * 320 + 300, 0, 0, 39, 3, 300, 5, 300, 5, 319, 8},
      {"wholly after the frame", 210 * 320, 0, 0, 9, 9, 0, 210, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block(3 * 64000, 0xEE);
    uint8_t* frame = block.data() + 64000;
    std::fill(frame, frame + 64000, uint8_t{0});
    const int width = c.x1 - c.x0 + 1;
    std::vector<uint8_t> source(static_cast<std::size_t>(width) * (c.y1 - c.y0 + 1));
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(1 + i % 251);
    blit_params = BlitParams{frame + c.dst_offset, c.x0, c.y0, c.x1, c.y1, source.data(), 0, 0, 0, 0};
    blit_within(BLIT_COPY, frame);
    EXPECT_TRUE(std::all_of(block.begin(), block.begin() + 64000, [](uint8_t b) { return b == 0xEE; })) << c.name;
    EXPECT_TRUE(std::all_of(block.begin() + 128000, block.end(), [](uint8_t b) { return b == 0xEE; })) << c.name;
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool drawn = x >= c.drawn_x0 && x <= c.drawn_x1 && y >= c.drawn_y0 && y <= c.drawn_y1;
        const uint8_t want = drawn ? source[(y - c.first_y) * width + (x - c.first_x)] : 0;
        wrong += frame[y * 320 + x] != want;
      }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST_F(Blitter, OnlyDisplayMemoryWorkTakesTime) {
  Frame picture = vga_test::pattern_frame();
  Frame work(64000);
  blit_params = BlitParams{work.data(), 0, 0, 319, 199, picture.data(), 0, 0, 0, 0};
  blit(BLIT_COPY);
  EXPECT_EQ(machine_.now(), 0);

  blit_params.dst = screen();
  blit(BLIT_COPY);
  EXPECT_EQ(machine_.now(), 64000 * machine_.costs().vram_write_per_byte);
  EXPECT_EQ(vga_test::screen_copy(), picture);

  // Taking pixels from the screen reads display memory, whatever the mode.
  for (uint16_t mode : {BLIT_COPY, BLIT_WINDOW, BLIT_TRANSPARENT}) {
    const pc::VirtualTime start = machine_.now();
    blit_params = BlitParams{work.data(), 0, 0, 319, 49, screen(), 0, 0, 0, 0};
    blit(mode);
    EXPECT_EQ(machine_.now() - start, 320 * 50 * machine_.costs().vram_read_per_byte) << mode;
  }
}

}  // namespace
