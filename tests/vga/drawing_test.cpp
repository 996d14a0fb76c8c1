// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "vga/drawing.h"
#include "vga/row_image_heap.h"
#include "vga_fixture.h"

namespace {

using vga_test::Frame;

// The pixels of the screen that differ from before, as offsets.
std::vector<int> changed_offsets(const Frame& before) {
  // The scan runs upward over the 320 * 200 visible bytes, so the result is in ascending order and
  // can be compared directly with a list from run_of. Offset y * 320 + x is the pixel at column x
  // of row y.
  std::vector<int> changed;
  for (int i = 0; i < 64000; ++i)
    if (pc::display_memory()[i] != before[i]) changed.push_back(i);
  return changed;
}

// Both ends are included, so run_of(0, 9) holds ten offsets; a first above last gives an empty
// list.
std::vector<int> run_of(int first, int last) {
  std::vector<int> offsets;
  for (int i = first; i <= last; ++i) offsets.push_back(i);
  return offsets;
}

class Drawing : public vga_test::VgaTest {
 protected:
  // The tests compare the screen with an all-zero frame soon after this, so they rely on the mode
  // set leaving display memory cleared. Two of them call it again between cases for the same
  // reason.
  Drawing() { gfx_set_mode(1); }
};

TEST_F(Drawing, HlineClipping) {
  // A run covers x to x + length - 1. From -10 with length 20 that is -10..9, of which 0..9 is
  // visible; from -20 it ends at -1 and nothing is. From -32000 with length 32767 it ends at 766,
  // so the whole row is filled.
  struct Case {
    std::string name;
    int16_t x, y, length;
    std::vector<int> drawn;
  } cases[] = {
      {"from x = -10, length 20", -10, 0, 20, run_of(0, 9)},
      {"last pixel at x = -1", -20, 0, 20, {}},
      {"y = -1", 0, -1, 20, {}},
      {"y = 200", 0, 200, 20, {}},
      {"past the right edge", 310, 5, 20, run_of(5 * 320 + 310, 5 * 320 + 319)},
      {"the whole row and more", -32000, 199, 32767, run_of(199 * 320, 199 * 320 + 319)},
      {"starts beyond the right edge", 320, 0, 5, {}},
      {"length 0", 10, 0, 0, {}},
      {"negative length", 10, 0, -6, {}},
  };
  for (const auto& c : cases) {
    Frame before = vga_test::screen_copy();
    gfx_hline(c.x, c.y, c.length, 9);
    EXPECT_EQ(changed_offsets(before), c.drawn) << c.name;
    gfx_set_mode(1);
  }
}

// Counts whose end would wrap in 16 bits (x 10 plus 65530) are still cut at the right edge.
TEST_F(Drawing, HugeCountsStayInsideTheWindow) {
  // slot_table.draw_hline takes no arguments: it works from the shared draw_ variables, which must
  // all be set before the call. Here 10 + 65530 is 65540, which in 16 bits would become 4, an end
  // to the left of the start.
  draw_x = 10;
  draw_y = 0;
  draw_count = 65530;
  draw_colour = 9;
  slot_table.draw_hline();
  EXPECT_EQ(changed_offsets(Frame(64000, 0)), run_of(10, 319));
}

TEST_F(Drawing, ClipWindowBoundsEveryWritingOperation) {
  // The arguments are left, top, right and bottom, and all four edges belong to the window:
  // columns 10..30 and rows 20..40.
  gfx_set_clip(10, 20, 30, 40);
  // This covers the whole window with 5, so the later checks can tell which pixels the operations
  // after it replaced.
  gfx_fill_rect(-100, -100, 1000, 1000, 5);
  gfx_vline(50, 0, 200, 6);   // outside the window's columns
  gfx_vline(15, -5, 300, 7);  // cut to rows 20..40
  // The diagonal passes the window by: at column 30 it has only reached about row 19, and it gets
  // to row 20 near column 32. Every pixel of it that was drawn would count as outside.
  gfx_line(0, 0, 319, 199, 8);
  gfx_put_pixel(-1, 25, 9);  // a negative coordinate lies beyond the far edge
  int outside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t v = screen()[y * 320 + x];
      bool inside = x >= 10 && x <= 30 && y >= 20 && y <= 40;
      outside += !inside && v != 0;
    }
  EXPECT_EQ(outside, 0);
  // Rows 20 and 40 are the first and last of the window, so a column cut one row short at either
  // end would show 5 here instead of 7.
  EXPECT_EQ(screen()[20 * 320 + 15], 7);
  EXPECT_EQ(screen()[40 * 320 + 15], 7);
  EXPECT_EQ(gfx_get_pixel(10, 20), 5);
  EXPECT_EQ(gfx_get_pixel(9, 20), 0);

  // The window is still set when this is called, and the whole screen must be zero afterwards,
  // including the 5s and 7s inside the window.
  gfx_clear_clip();
  Frame after = vga_test::screen_copy();
  EXPECT_EQ(after, Frame(64000, 0));
}

TEST_F(Drawing, LineIncludesBothEndsWithOnePixelPerStep) {
  // The cases are a flat line and a steep one, each in both directions, a diagonal across the full
  // screen that climbs from the bottom left, and a single point.
  struct Case {
    int16_t x0, y0, x1, y1;
  } cases[] = {{10, 10, 20, 14}, {20, 14, 10, 10}, {5, 5, 7, 15}, {7, 15, 5, 5}, {0, 199, 319, 0}, {5, 100, 5, 100}};
  for (const Case& c : cases) {
    gfx_set_mode(1);
    gfx_line(c.x0, c.y0, c.x1, c.y1, 3);
    std::vector<int> drawn = changed_offsets(Frame(64000, 0));
    // The longer axis sets the number of steps. From (10, 10) to (20, 14) the distances are 10 and
    // 4, so the line goes along x in 10 steps and has 11 pixels. The single point has 0 steps and
    // 1 pixel.
    const bool along_x = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
    const size_t steps = static_cast<size_t>(std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0)));
    EXPECT_EQ(drawn.size(), steps + 1) << c.x0 << "," << c.y0;
    EXPECT_EQ(screen()[c.y0 * 320 + c.x0], 3);
    EXPECT_EQ(screen()[c.y1 * 320 + c.x1], 3);
    // The set drops repeated columns or rows. As its size equals the number of pixels drawn, no
    // column or row of the longer axis holds two pixels and none is missed.
    std::set<int> major;  // one pixel on every column (or row) of the longer axis
    for (int offset : drawn) major.insert(along_x ? offset % 320 : offset / 320);
    EXPECT_EQ(major.size(), steps + 1);
  }
}

TEST_F(Drawing, FrameRectDrawsTheOutline) {
  // The last two numbers before the colour are a width and a height, not a corner: columns 2..5
  // and rows 3..5. The middle row has only its two end pixels, which makes 4 + 2 + 4 = 10.
  gfx_frame_rect(2, 3, 4, 3, 1);
  Frame before(64000, 0);
  EXPECT_EQ(changed_offsets(before),
            (std::vector<int>{3 * 320 + 2, 3 * 320 + 3, 3 * 320 + 4, 3 * 320 + 5, 4 * 320 + 2, 4 * 320 + 5, 5 * 320 + 2,
                              5 * 320 + 3, 5 * 320 + 4, 5 * 320 + 5}));
}

TEST_F(Drawing, OversizedImageIsCutRowByRowAndColumnByColumn) {
  RowImage image;
  // The image is 16 columns and 8 rows larger than the screen, so drawn at (-8, -4) it overhangs
  // by 8 at both sides and by 4 at top and bottom.
  ASSERT_TRUE(alloc_row_image(&image, 336, 208));
  // Neighbouring columns differ by 3 and neighbouring rows by 5, so a picture shifted by one pixel
  // either way cannot pass the comparison.
  for (int y = 0; y < 208; ++y)
    for (int x = 0; x < 336; ++x) image.rows[y][x] = static_cast<uint8_t>(x * 3 + y * 5);
  gfx_put_image(&image, -8, -4, SPAN_COPY);
  int wrong = 0;
  // Screen pixel (0, 0) must show image pixel (8, 4), whose value is 8 * 3 + 4 * 5 = 44.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) wrong += screen()[y * 320 + x] != image.rows[y + 4][x + 8];
  EXPECT_EQ(wrong, 0);
  // The shared variables keep the position and width as asked for, -8 and 336, rather than the
  // clipped 0 and 320.
  EXPECT_EQ(draw_x, -8);
  EXPECT_EQ(draw_count, 336);
  free_row_image(&image);
}

TEST_F(Drawing, AnEmptyImageTargetHoldsNoPoint) {
  // Zero width alone, zero height alone and both together must each count as empty. With a null
  // row table, any access to a row would crash the test.
  for (RowImage empty : {RowImage{0, 0, nullptr}, RowImage{0, 5, nullptr}, RowImage{5, 0, nullptr}}) {
    gfx_set_target_image(&empty);  // rows are never reached, so none are needed
    gfx_put_pixel(0, 0, 1);
    gfx_put_pixel(3, 3, 1);
    EXPECT_EQ(gfx_get_pixel(0, 0), 0);
    gfx_vline(0, 0, 5, 1);
    gfx_hline(0, 0, 5, 1);
    // The sprite itself is valid and has one pixel, so only the empty target can stop it from
    // being drawn.
    uint8_t pixel = 1;
    uint8_t* rows[1] = {&pixel};
    const RowImage sprite{1, 1, rows};
    gfx_put_image(&sprite, 0, 0, SPAN_COPY);
  }
}

TEST_F(Drawing, ImageOfHeightZeroDrawsNothing) {
  // Here the source is empty and the target is the normal screen. The width of 10 must not lead to
  // a read through the null row table.
  RowImage empty{10, 0, nullptr};
  gfx_put_image(&empty, 0, 0, SPAN_COPY);
  EXPECT_EQ(vga_test::screen_copy(), Frame(64000, 0));
}

// Every SpanOp on a one-pixel-wide image of three rows, on both targets: exactly one pixel per row.
TEST_F(Drawing, EverySpanOpOnOnePixelImagesOfBothTargets) {
  // With 0xF0 and 0x3C the OR, XOR, AND and copy results all differ, so no operation can pass for
  // another. SPAN_SKIP_ZERO keeps the destination under a 0 and copies anything else. The codes 5
  // and 255 must leave the target as it was.
  struct Case {
    uint8_t op, destination, source, expected;
  } cases[] = {
      {SPAN_COPY, 0xF0, 0x3C, 0x3C},
      {SPAN_OR, 0xF0, 0x3C, 0xFC},
      {SPAN_XOR, 0xF0, 0x3C, 0xCC},
      {SPAN_AND, 0xF0, 0x3C, 0x30},
      {SPAN_SKIP_ZERO, 0xF0, 0x00, 0xF0},
      {SPAN_SKIP_ZERO, 0xF0, 0x05, 0x05},
      {5, 0xF0, 0x3C, 0xF0},
      {255, 0xF0, 0x3C, 0xF0},
  };
  uint8_t pixels[3];
  uint8_t* rows[3] = {&pixels[0], &pixels[1], &pixels[2]};
  const RowImage sprite{1, 3, rows};
  Frame canvas(64000);
  RowImage canvas_image;
  // The canvas is mapped with the same 320-byte rows as the screen, so one offset formula serves
  // both targets.
  ASSERT_TRUE(map_row_image(&canvas_image, 320, 200, canvas.data()));

  for (bool image_target : {false, true}) {
    uint8_t* target = image_target ? canvas.data() : screen();
    for (const Case& c : cases) {
      for (uint8_t& p : pixels) p = c.source;
      // The whole target gets the starting value, so a stray write of another value is counted
      // wherever it lands.
      std::fill(target, target + 64000, c.destination);
      image_target ? gfx_set_target_image(&canvas_image) : gfx_reset_target();
      gfx_put_image(&sprite, 7, 4, c.op);
      int changed = 0;
      for (int i = 0; i < 64000; ++i) changed += target[i] != c.destination;
      // Where the result equals the starting value, as with a skipped zero, no change can be seen
      // and the count must be 0; otherwise it is 3, one for each row.
      const bool writes = c.expected != c.destination;
      EXPECT_EQ(changed, writes ? 3 : 0) << int{c.op} << " image target " << image_target;
      for (int y = 4; y < 7; ++y) EXPECT_EQ(target[y * 320 + 7], c.expected) << int{c.op} << " row " << y;
    }
  }
  free_row_table(&canvas_image);
}

TEST_F(Drawing, GetImageReadsZeroOutsideTheTargetAndStaysInTheImage) {
  // The values run from 1 to 200 and are never 0, so a 0 in the grabbed image can only stand for a
  // pixel off the screen.
  for (int i = 0; i < 64000; ++i) screen()[i] = static_cast<uint8_t>(1 + i % 200);
  RowImage image;
  // The block asks for columns 316..321 and rows 198..200, so its last two columns and its last
  // row lie off the screen.
  ASSERT_TRUE(grab_row_image(&image, 316, 198, 6, 3));
  EXPECT_EQ((std::vector<uint8_t>(image.rows[0], image.rows[0] + 6)),
            (std::vector<uint8_t>{screen()[198 * 320 + 316], screen()[198 * 320 + 317], screen()[198 * 320 + 318],
                                  screen()[198 * 320 + 319], 0, 0}));
  EXPECT_EQ((std::vector<uint8_t>(image.rows[2], image.rows[2] + 6)), (std::vector<uint8_t>(6, 0)));
  // Asking for more than the image holds fills only what it holds.
  gfx_get_image(&image, -3, 0, 50, 50);
  // Starting at column -3, the first three pixels are outside and read 0; the fourth is column 0
  // of row 1, at offset 320.
  EXPECT_EQ((std::vector<uint8_t>(image.rows[1], image.rows[1] + 6)),
            (std::vector<uint8_t>{0, 0, 0, screen()[320], screen()[321], screen()[322]}));
  free_row_image(&image);
}

TEST_F(Drawing, ScreenWritesTakeTimeImageWritesDoNot) {
  Frame canvas(64000);
  RowImage canvas_image;
  ASSERT_TRUE(map_row_image(&canvas_image, 320, 200, canvas.data()));
  gfx_set_target_image(&canvas_image);
  const pc::VirtualTime start = machine_.now();
  gfx_fill_rect(0, 0, 320, 200, 1);
  EXPECT_EQ(machine_.now(), start);
  gfx_reset_target();
  gfx_fill_rect(0, 0, 320, 200, 1);
  EXPECT_EQ(machine_.now() - start, 64000 * machine_.costs().vram_write_per_byte);

  // An image laid over the screen, drawn onto the image target, reads display memory.
  RowImage screen_image;
  // The row table points straight into display memory, so the cost has to follow from where the
  // pixels lie, not from the image being a source or a target.
  ASSERT_TRUE(map_row_image(&screen_image, 320, 200, screen()));
  gfx_set_target_image(&canvas_image);
  const pc::VirtualTime before_reads = machine_.now();
  gfx_put_image(&screen_image, 0, 0, SPAN_COPY);
  EXPECT_EQ(machine_.now() - before_reads, 64000 * machine_.costs().vram_read_per_byte);
  free_row_table(&screen_image);
  free_row_table(&canvas_image);
}

}  // namespace

namespace {

// Random drawing with wild coordinates, lengths and clip windows, on the screen and on a small image
// target: nothing outside the clip window ever changes (and the image's rows are heap blocks of their
// own, so the sanitizer sees any write past them).
TEST_F(Drawing, RandomOperationsStayInsideTheClipWindow) {
  // The fixed seed repeats the same sequence on each run of a build, so a failing round number can
  // be reproduced.
  std::mt19937 random(5);
  auto any = [&](int low, int high) {
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  RowImage canvas;
  ASSERT_TRUE(alloc_row_image(&canvas, 50, 30));
  RowImage sprite;
  ASSERT_TRUE(alloc_row_image(&sprite, 400, 250));
  // The colours run from 1 to 7 and never 0, so a copied sprite pixel always shows against the
  // cleared target.
  for (int y = 0; y < 250; ++y) std::fill(sprite.rows[y], sprite.rows[y] + 400, static_cast<uint8_t>(1 + y % 7));

  int drew = 0;
  for (bool image_target : {false, true}) {
    const int width = image_target ? 50 : 320, height = image_target ? 30 : 200;
    auto pixel = [&](int x, int y) -> uint8_t& { return image_target ? canvas.rows[y][x] : screen()[y * 320 + x]; };
    for (int round = 0; round < 400; ++round) {
      image_target ? gfx_set_target_image(&canvas) : gfx_reset_target();
      // The clearing writes straight to the pixels, so a clip window left from the previous round
      // cannot hold it back.
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixel(x, y) = 0;
      // The four edges are picked independently, so they may be reversed or lie off the target.
      // The check below reads the stored clip_left, clip_top, clip_right and clip_bottom instead
      // of these arguments.
      gfx_set_clip(any(-20, width + 20), any(-20, height + 20), any(-20, width + 20), any(-20, height + 20));
      // Mostly near the target, now and then anywhere in 16 bits.
      const bool wild = round % 5 == 0;
      const int16_t x = wild ? any(-32768, 32767) : any(-20, width + 20);
      const int16_t y = wild ? any(-32768, 32767) : any(-20, height + 20);
      const int16_t length = wild ? any(-32768, 32767) : any(-20, 2 * width);
      const int16_t near_x = any(-width - 100, width + 20), near_y = any(-height - 60, height + 20);
      switch (round % 7) {
        case 0:
          gfx_hline(x, y, length, 9);
          break;
        case 1:
          gfx_vline(x, y, length, 9);
          break;
        case 2:
          gfx_line(x, y, any(-400, 400), any(-300, 300), 9);
          break;
        case 3:
          gfx_fill_rect(x, y, length, any(-10, 2 * height), 9);
          break;
        case 4:
          gfx_frame_rect(x, y, length, any(-10, 2 * height), 9);
          break;
        case 5:
          gfx_put_pixel(x, y, 9);
          break;
        case 6:
          // The sprite is larger than either target and starts as far out as 100 columns and 60
          // rows beyond its size, so it can miss the target, cross an edge or cover everything.
          gfx_put_image(&sprite, near_x, near_y, static_cast<uint8_t>(any(0, 6)));
          break;
      }
      int outside = 0, changed = 0;
      for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
          bool inside = px >= clip_left && px <= clip_right && py >= clip_top && py <= clip_bottom;
          outside += !inside && pixel(px, py) != 0;
          changed += pixel(px, py) != 0;
        }
      drew += changed > 0;
      ASSERT_EQ(outside, 0) << "round " << round << " image target " << image_target;
    }
  }
  EXPECT_GT(drew, 80);  // a good share of the cases reach the drawing, not only the early exits
  // The 1536 bytes between the visible frame and the end of the 64 KB segment are not covered by
  // the pixel loops, so they are checked once here.
  EXPECT_TRUE(std::all_of(screen() + 64000, screen() + 65536, [](uint8_t v) { return v == 0; }));
  free_row_image(&sprite);
  free_row_image(&canvas);
}

}  // namespace
