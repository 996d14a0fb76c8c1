// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/slogans_pages.h"

#include <gtest/gtest.h>

#include "music/song_selection.h"
#include "scene_timeline.h"
#include "tour_members.h"
#include "vga/blitter.h"

namespace scene_test {
namespace {

using Slogans = TimedSceneTest;
using Pages = TimedSceneTest;

const Bytes RED = {63, 0, 0};

// What the sliding window shows in screen column `column` when its left edge is at x: the band of colour
// 0 on the trailing side, the portrait (its colours moved up by 32 for an even hero) on the other.
uint8_t window_pixel(int hero, int x, int column, int row) {
  const bool even = hero % 2 == 0;
  const int j = column - x - (even ? 20 : 0);
  if (j < 0 || j >= PORTRAIT_WIDTH) return 0;
  const uint8_t p = portrait_pixel(hero, j, row - 7);
  return even && p != 0 ? static_cast<uint8_t>(p + 32) : p;
}

// Rows 7 to 190 of columns from..to show the window at x; returns the first column that does not.
int first_wrong_column(const Snapshot& s, int hero, int x, int from, int to) {
  for (int column = from; column <= to; ++column)
    for (int row = 7; row <= 190; ++row)
      if (pixel_of(s, column, row) != window_pixel(hero, x, column, row)) return column;
  return -1;
}

bool columns_equal(const Snapshot& a, const Snapshot& b, int from, int to) {
  for (int y = 0; y < 200; ++y)
    for (int x = from; x <= to; ++x)
      if (pixel_of(a, x, y) != pixel_of(b, x, y)) return false;
  return true;
}

TEST_F(Slogans, AnEvenAndAnOddHeroSlideInOneStepARetraceWithTheirOwnPaletteHalves) {
  serve(slogan_members());
  ScreenHistory history(0, 700);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_slogans(), 0);

  // The red slogan colour first, then per hero its palette half, the slogan's dissolve and the hold.
  std::vector<std::string> expected = {"set_dac_block 254 1"};
  for (int hero = 0; hero < HEROES; ++hero) {
    expected.push_back(hero % 2 == 0 ? "set_dac_block 32 32" : "set_dac_block 0 32");
    expected.insert(expected.end(), {"dissolve_to_screen", "wait_holds 5"});
  }
  expected.push_back("gfx_set_mode 1");
  EXPECT_EQ(scene_steps(), expected);

  // Hero 0 comes in from the left: at x = -128 only the portrait's last 20 columns are on the screen,
  // 16 positions later it stands on columns 192 to 319 with the band on 172 to 191.
  const int64_t hero0 = retraces_of_all("set_dac_block 32 32").at(0);
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE("hero 0, position " + std::to_string(k));
    const Snapshot& s = history[hero0 + 1 + k];
    EXPECT_EQ(first_wrong_column(s, 0, -128 + 20 * k, 0, 319), -1);
  }
  const Snapshot& hero0_end = history[hero0 + 16];
  EXPECT_EQ(pixel_of(hero0_end, 192, 7), 0);  // a colour 0 diagonal, kept as 0
  EXPECT_EQ(pixel_of(hero0_end, 193, 7), portrait_pixel(0, 1, 0) + 32);
  EXPECT_EQ(entries_of(hero0_end, 32, 32), portrait_palette(0));
  EXPECT_EQ(entries_of(hero0_end, 254, 1), RED);

  // Hero 1 comes in from the right: seven retraces show nothing new, the eighth its first 12 columns at
  // the right edge, and after 23 positions it stands on columns 8 to 135 with the band on 136 to 155.
  const int64_t hero1 = retraces_of_all("set_dac_block 0 32").at(0);
  const Snapshot& before = history[hero1];
  EXPECT_EQ(pixel_of(before, 20, 30), slogan_colour(0));
  for (int k = 0; k < 7; ++k) EXPECT_EQ(history[hero1 + 1 + k].screen, before.screen) << "position " << k;
  const Snapshot& entering = history[hero1 + 8];
  EXPECT_EQ(first_wrong_column(entering, 1, 308, 308, 319), -1);
  EXPECT_TRUE(columns_equal(entering, before, 0, 307));
  const Snapshot& hero1_end = history[hero1 + 23];
  EXPECT_EQ(first_wrong_column(hero1_end, 1, 8, 8, 319), -1);
  EXPECT_EQ(pixel_of(hero1_end, 140, 100), 0);
  // The new palette went to entries 0 to 31 while hero 0's stayed in 32 to 63.
  EXPECT_EQ(entries_of(hero1_end, 0, 32), portrait_palette(1));
  EXPECT_EQ(entries_of(hero1_end, 32, 32), portrait_palette(0));

  // Each slogan is dissolved in beside its portrait, opaquely, at (20, 30) or (180, 30).
  const int64_t hold1 = retraces_of_all("wait_holds 5").at(1);
  const Snapshot& slogan1 = history[hold1 + 1];
  EXPECT_EQ(pixel_of(slogan1, 180, 30), slogan_colour(1));
  EXPECT_EQ(pixel_of(slogan1, 279, 49), slogan_colour(1));
  EXPECT_EQ(pixel_of(slogan1, 280, 49), 0);
  EXPECT_EQ(pixel_of(slogan1, 179, 30), 0);
}

TEST_F(Slogans, EscDuringHeroFivesHoldEndsTheSceneAfterHeroFive) {
  const std::vector<Member> members = slogan_members();
  const pc::Recorder plain = first_run(members, scene_slogans);
  const int64_t hold5 = scene_test::retraces_of_all(plain, "wait_holds 5").at(5);
  serve(members);
  press_at_retrace(static_cast<uint64_t>(hold5 + 40), pc::KEY_ESC);
  EXPECT_EQ(scene_slogans(), 1);
  EXPECT_EQ(retraces_of_all("wait_holds 5").size(), 6u);  // heroes 0 to 5
  EXPECT_EQ(retraces_of_all("set_dac_block 0 32").size(), 3u);
  EXPECT_EQ(scene_steps().back(), "gfx_set_mode 1");
  EXPECT_LE(retraces_of_all("gfx_set_mode 1").at(0), hold5 + 42);
}

TEST_F(Slogans, APortraitThatUnpacksShortIsShownAsFarAsItGoesAndTheRestAsColourZero) {
  std::vector<Member> members = slogan_members();
  // Hero 0 unpacks to 100 bytes of colour 7 and no palette; the load buffer held other bytes before.
  members[0] = packed_picture_member("DHEXE.DAT", Bytes(98, 7), {});
  std::fill(load_buffer, load_buffer + 30000, uint8_t{0x5A});
  serve(members);
  ScreenHistory history(0, 40);
  machine_.set_listener(&history);
  press_at(1.0, pc::KEY_ESC);
  EXPECT_EQ(scene_slogans(), 1);
  const int64_t hero0 = retraces_of_all("set_dac_block 32 32").at(0);
  const Snapshot& end = history[hero0 + 16];
  EXPECT_EQ(pixel_of(end, 192, 7), 7 + 32);  // the first 98 pixels, moved up by 32
  EXPECT_EQ(pixel_of(end, 192 + 97, 7), 7 + 32);
  EXPECT_EQ(pixel_of(end, 192 + 100, 7), 0);  // past the end of the unpacked bytes
  EXPECT_EQ(pixel_of(end, 250, 100), 0);
  EXPECT_EQ(entries_of(end, 32, 32), Bytes(96, 0));
}

TEST_F(Pages, TheSecondLieferPageShowsInTheColoursItFindsWithColourTwoGreen) {
  serve({liefer2_member()});
  const Bytes title_colours = palette(256, 33);
  set_dac_block(title_colours.data(), 0, 256);
  ScreenHistory history(0, 600);
  machine_.set_listener(&history);
  recorder_.clear();
  EXPECT_EQ(scene_liefer2_second(), 0);
  EXPECT_EQ(scene_steps(),
            (std::vector<std::string>{"set_dac_block 2 1", "dissolve_to_screen", "wait_holds 10", "gfx_set_mode 1"}));
  const int64_t hold = retraces_of_all("wait_holds 10").at(0);
  const Snapshot& shown = history[hold + 1];
  Bytes expected_dac = title_colours;
  expected_dac[6] = 0, expected_dac[7] = 63, expected_dac[8] = 0;
  EXPECT_EQ(shown.dac, expected_dac);
  // Frame 1 (160 x 80, banded from colour 40) centred at (80, 60).
  EXPECT_EQ(pixel_of(shown, 80, 60), 40);
  EXPECT_EQ(pixel_of(shown, 239, 139), 40 + 79);
  EXPECT_EQ(pixel_of(shown, 79, 60), 0);
  EXPECT_EQ(pixel_of(shown, 80, 140), 0);
}

TEST_F(Pages, MehrAndTheFirstLieferPageAreCentredPagesWithTheirOwnColours) {
  serve({mehr_member(), liefer2_member()});
  EXPECT_EQ(scene_mehr(), 0);
  EXPECT_EQ(scene_liefer2_first(), 0);
  EXPECT_EQ(scene_steps(),
            (std::vector<std::string>{"set_dac_block 0 32", "dissolve_to_screen", "wait_holds 10", "gfx_set_mode 1",
                                      "set_dac_block 0 16", "dissolve_to_screen", "wait_holds 10", "gfx_set_mode 1"}));
}

}  // namespace
}  // namespace scene_test
