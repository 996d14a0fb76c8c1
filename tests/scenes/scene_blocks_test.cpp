// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_blocks.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "scenes/rectangle_blit.h"
#include "vga/frame_blocks.h"

namespace {

using namespace scene_test;
using SceneBlocks = SceneTest;

TEST(CentreOffset, HalvesTheRoomLeftOverTruncatingTowardZero) {
  struct Case {
    int16_t w, h;
    int16_t x, y;
  };
  const Case cases[] = {{320, 200, 0, 0},   {16, 9, 152, 95},    {161, 99, 79, 50}, {321, 201, 0, 0},  // -1 / 2 is 0
                        {322, 203, -1, -1}, {400, 250, -40, -25}};
  for (const Case& c : cases) {
    EXPECT_EQ(centring(c.w, c.h).x, c.x) << c.w;
    EXPECT_EQ(centring(c.w, c.h).y, c.y) << c.h;
    EXPECT_EQ(centre_offset(c.w, c.h), c.y * 320 + c.x) << c.w << " x " << c.h;
  }
}

// An empty rectangle draws nothing, even at the far left of the coordinates, where its far corner would
// wrap round to the far right and make the blitter read 64 KiB rows of the one-byte source (the sanitizer
// build catches the read). A rectangle reaching past 32767 is cut there and draws what lies on the frame.
TEST_F(SceneBlocks, RectanglesDrawNothingWhenEmptyAndAreCutAtTheLargestCoordinate) {
  struct Case {
    const char* what;
    int16_t x, y, width, height;
    int drawn_from_x;  // the first column drawn on row y, or -1 for none
  };
  const Case cases[] = {{"no columns at the far left", INT16_MIN, 5, 0, 10, -1},
                        {"no rows at the top", 0, INT16_MIN, 10, 0, -1},
                        {"negative width", 10, 5, -4, 10, -1},
                        {"wider than the coordinates reach", 300, 5, INT16_MAX, 1, 300}};
  for (const Case& c : cases) {
    std::fill(pc::display_memory(), pc::display_memory() + FRAME_BYTES, 0);
    Bytes source(c.drawn_from_x < 0 ? 1 : static_cast<std::size_t>(c.width), 0);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(1 + i % 200);
    blit_rectangle(pc::display_memory(), source.data(), c.x, c.y, c.width, c.height);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool drawn = c.drawn_from_x >= 0 && y == c.y && x >= c.drawn_from_x;
        ASSERT_EQ(pixel(x, y), drawn ? 1 + (x - c.drawn_from_x) % 200 : 0) << c.what << " at " << x << ", " << y;
      }
  }
}

TEST_F(SceneBlocks, CentredPictureIsBlittedPaletteSetDissolvedAndHeld) {
  const Bytes colours = palette(32, 7);
  serve({nvf_member("PAGE.NVF", {frame(8, 4, 100), frame(161, 99, 10)}, colours)});
  show_centred_picture("PAGE.NVF", LoadSlot::ONE, 1, 32, 2);

  EXPECT_EQ(scene_steps(), (std::vector<std::string>{"set_dac_block 0 32", "dissolve_to_screen", "wait_holds 2"}));
  EXPECT_EQ(dac_entries(0, 32), colours);
  // Frame 1 at (79, 50): row r in colour 10 + r, everything else colour 0.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 79 && x < 79 + 161 && y >= 50 && y < 50 + 99;
      ASSERT_EQ(pixel(x, y), inside ? 10 + (y - 50) : 0) << x << ", " << y;
    }
  // The hold of 2 units is 100 retraces after the dissolve.
  EXPECT_EQ(machine_.retraces() - retrace_of("wait_holds 2"), 100u);
}

TEST_F(SceneBlocks, CentredPictureFromSlot2ReadsItsPaletteThere) {
  const Bytes colours = palette(16, 3);
  serve({nvf_member("PAGE.NVF", {frame(20, 10, 40)}, colours)});
  show_centred_picture("PAGE.NVF", LoadSlot::TWO, 0, 16, 1);
  EXPECT_EQ(dac_entries(0, 16), colours);
  EXPECT_EQ(pixel(150, 95), 40);
  EXPECT_EQ(pixel(169, 104), 49);
}

// A frame larger than the screen shows its centre and writes nothing outside the work buffer (the
// sanitizer build checks the latter).
TEST_F(SceneBlocks, FrameLargerThanTheScreenShowsItsCentreCutToTheFrame) {
  serve({nvf_member("BIG.NVF", {frame(400, 150, 0)}, palette(1, 0)),
         nvf_member("TALL.NVF", {frame(100, 250, 0)}, palette(1, 0))});
  show_centred_picture("BIG.NVF", LoadSlot::ONE, 0, 1, 0);
  EXPECT_EQ(pixel(0, 25), 0);  // row 0 of the frame is colour 0 in this picture
  EXPECT_EQ(pixel(0, 26), 1);
  EXPECT_EQ(pixel(319, 174), 149);
  EXPECT_EQ(pixel(0, 175), 0);
  show_centred_picture("TALL.NVF", LoadSlot::ONE, 0, 1, 0);
  EXPECT_EQ(pixel(110, 0), 25);  // rows 25 to 224 of the frame
  EXPECT_EQ(pixel(209, 199), 224);
  EXPECT_EQ(pixel(109, 100), 0);
  EXPECT_EQ(pixel(210, 100), 0);
}

// A member shorter than its palette gives black for the colours it lacks; a missing member or one whose
// frame cannot be decoded draws nothing and leaves no size behind.
TEST_F(SceneBlocks, ShortMissingOrBrokenMembersStayInsideTheLoadBuffer) {
  Bytes tiny = {1, 2, 3, 4, 5, 6};  // not a container; 6 bytes for a 32-colour palette
  serve({{"TINY.NVF", tiny}});
  frame_width = 50;
  frame_height = 50;
  show_centred_picture("TINY.NVF", LoadSlot::ONE, 0, 32, 0);
  Bytes expected(96, 0);
  std::copy(tiny.begin(), tiny.end(), expected.end() - 6);
  EXPECT_EQ(dac_entries(0, 32), expected);
  EXPECT_EQ(frame_width, 0);
  EXPECT_EQ(frame_height, 0);
  EXPECT_TRUE(std::all_of(screen_bytes(), screen_bytes() + FRAME_BYTES, [](uint8_t p) { return p == 0; }));

  show_centred_picture("ABSENT.NVF", LoadSlot::TWO, 0, 256, 0);
  EXPECT_EQ(dac_entries(0, 256), Bytes(768, 0));
}

TEST_F(SceneBlocks, FullScreenPictureSetsAll256ColoursAndDissolves) {
  const Bytes pixels = banded_picture(320, 200, 0);
  const Bytes colours = palette(256, 11);
  serve({raw_picture_member("FULL.NVF", pixels, colours)});
  show_full_screen_picture("FULL.NVF", 1);
  EXPECT_EQ(scene_steps(), (std::vector<std::string>{"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 1"}));
  EXPECT_EQ(screen_now(), pixels);
  EXPECT_EQ(dac_now(), colours);
}

// Each of the 32 retraces moves a component by up to 2, so any start reaches any target by the last one.
TEST_F(SceneBlocks, FadesReachTheirTargetIn32Retraces) {
  Bytes target(96);
  for (int i = 0; i < 96; ++i) target[i] = static_cast<uint8_t>(i % 2 ? 63 : i % 64);
  std::fill(std::begin(fade_palette), std::end(fade_palette), RgbTriple{63, 0, 63});
  recorder_.clear();
  const uint64_t start = machine_.retraces();
  fade_palette_in(target.data());
  EXPECT_EQ(machine_.retraces() - start, 32u);
  EXPECT_EQ(calls({"set_dac_block"}), std::vector<std::string>(32, "set_dac_block 0 32"));
  EXPECT_EQ(dac_entries(0, 32), target);

  // The fade-out clears its target where it lies: here in the load buffer.
  std::copy(target.begin(), target.end(), load_buffer + 100);
  fade_palette_out(load_buffer + 100);
  EXPECT_TRUE(std::all_of(load_buffer + 100, load_buffer + 196, [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(dac_entries(0, 32), Bytes(96, 0));
  EXPECT_EQ(machine_.retraces() - start, 64u);
}

// The hook runs once at the head of each iteration, before that iteration's palette steps and retrace,
// so that what it draws shows in the same retrace as the colours of that step.
TEST_F(SceneBlocks, AFadeRunsItsStepHookAtTheHeadOfEachIteration) {
  struct Seen {
    int16_t step;
    uint64_t retraces;
    uint8_t red;
  };
  static std::vector<Seen> seen;
  static pc::Machine* machine;
  seen.clear();
  machine = &machine_;
  std::fill(std::begin(fade_palette), std::end(fade_palette), RgbTriple{0, 0, 0});
  const Bytes target(96, 63);
  const uint64_t start = machine_.retraces();
  fade_palette_in(target.data(), [](int16_t step) {
    seen.push_back({step, machine->retraces(), fade_palette[0].red});
  });
  ASSERT_EQ(seen.size(), 32u);
  for (int16_t s = 0; s < 32; ++s) {
    EXPECT_EQ(seen[static_cast<std::size_t>(s)].step, s);
    EXPECT_EQ(seen[static_cast<std::size_t>(s)].retraces - start, static_cast<uint64_t>(s));
    EXPECT_EQ(seen[static_cast<std::size_t>(s)].red, 2 * s);  // the steps of this iteration are still to come
  }
  EXPECT_EQ(dac_entries(0, 32), target);
}

TEST_F(SceneBlocks, CaptureScreenCopiesTheScreenAndTakesDisplayTime) {
  for (uint32_t i = 0; i < FRAME_BYTES; ++i) pc::display_memory()[i] = static_cast<uint8_t>(i * 3);
  const pc::VirtualTime before = machine_.now();
  capture_screen();
  EXPECT_TRUE(std::equal(work_buffer, work_buffer + FRAME_BYTES, screen_bytes()));
  EXPECT_GE(machine_.now() - before, FRAME_BYTES * machine_.costs().vram_read_per_byte);
}

TEST_F(SceneBlocks, EndSceneBlanksTheScreenAndReloadsTheDefaultPalette) {
  pc::display_memory()[1234] = 9;
  set_dac_block(palette(256, 1).data(), 0, 256);
  end_scene();
  EXPECT_EQ(calls({"gfx_set_mode"}), std::vector<std::string>{"gfx_set_mode 1"});
  EXPECT_EQ(pixel(274, 3), 0);
  EXPECT_EQ(machine_.vga().dac(), pc::bios_default_dac());
}

}  // namespace
