// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/cards_map_town.h"

#include <gtest/gtest.h>

#include "music/song_selection.h"
#include "scene_timeline.h"
#include "tour_members.h"
#include "vga/blitter.h"

namespace scene_test {
namespace {

using TitleCards = TimedSceneTest;
using MapAndTown = TimedSceneTest;

// Spells out a run of equal recorded calls, such as the 32 palette uploads of one fade. The count
// must not be negative, since the cast would turn it into a huge size.
std::vector<std::string> repeated(const std::string& call, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), call);
}

TEST_F(TitleCards, TheCardStraightensOutOfItsShearWhileColoursZeroToThirtyOneFadeIn) {
  serve({ldung_member(200, 24)});
  // The card's run takes 32 retraces of fade-in, 500 of hold and 32 of fade-out, 564 in all, so
  // 700 covers it to the end.
  ScreenHistory history(0, 700);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_ldung(3), 0);

  std::vector<std::string> expected = {"set_dac_block 0 256"};
  for (const std::string& call : repeated("set_dac_block 0 32", 32)) expected.push_back(call);
  expected.push_back("wait_holds 10");
  for (const std::string& call : repeated("set_dac_block 0 32", 32)) expected.push_back(call);
  expected.push_back("gfx_set_mode 1");
  EXPECT_EQ(scene_steps(), expected);

  // Card 3 (200 x 24, row r in colour 24 + r) centred at (60, 88). The first drawing is 169 columns wide
  // and reads the card as rows of 169 bytes; the 32nd is the card exactly.
  const int64_t start = retraces_of_all("set_dac_block 0 256").at(0);
  // Step s is on the screen at retrace start + 1 + s and is the card's width - 31 + s columns
  // wide: 200 - 31 = 169 here, and the full 200 at s = 31.
  const Snapshot& first = history[start + 1];
  // Pixel (r, c) takes byte r * 169 + c of a card stored in rows of 200. At r = 12, c = 100 that
  // is byte 2128, which lies in card row 10, so the colour is 34 and not the 36 of a straight
  // card.
  for (int r : {0, 1, 12, 23})
    for (int c : {0, 100, 168}) EXPECT_EQ(pixel_of(first, 60 + c, 88 + r), 24 + (r * 169 + c) / 200) << r << " " << c;
  EXPECT_EQ(pixel_of(first, 60 + 169, 88), 0);
  const Snapshot& straight = history[start + 32];
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 200; ++c) ASSERT_EQ(pixel_of(straight, 60 + c, 88 + r), 24 + r) << r << " " << c;
  EXPECT_EQ(entries_of(straight, 0, 32), palette(32, 4));

  // Only colours 0 to 31 are ever lit, and the fade-out ends in black.
  const int64_t end = retraces_of_all("gfx_set_mode 1").at(0);
  // The loop stops short of the retrace in which the mode is set, because that call brings its own
  // palette.
  for (int64_t n = start + 1; n < end; ++n) ASSERT_EQ(entries_of(history[n], 32, 224), Bytes(224 * 3, 0)) << n;
  EXPECT_EQ(entries_of(history[end], 0, 32), Bytes(96, 0));
}

TEST_F(TitleCards, ACardNarrowerThanThirtyTwoPixelsDrawsNothingUntilItsWidthIsPositive) {
  serve({ldung_member(20, 10)});
  ScreenHistory history(0, 40);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_ldung(3), 0);
  const int64_t start = retraces_of_all("set_dac_block 0 256").at(0);
  EXPECT_EQ(history[start + 12].screen, Bytes(64000, 0));  // s = 11: width 0
  // The place comes from the card's full size, (320 - 20) / 2 = 150 and (200 - 10) / 2 = 95, so
  // the left edge stays put while the width grows.
  const Snapshot& one_column = history[start + 13];        // s = 12: one column at (150, 95)
  EXPECT_EQ(pixel_of(one_column, 150, 95), 24);
  // At width 1 each screen row uses up one byte, so the ten rows show bytes 0 to 9, all from the
  // card's first row. The bottom pixel is therefore 24 here and becomes 33 only once the card is
  // straight.
  EXPECT_EQ(pixel_of(one_column, 150, 104), 24);
  EXPECT_EQ(pixel_of(one_column, 151, 95), 0);
  const Snapshot& straight = history[start + 32];
  EXPECT_EQ(pixel_of(straight, 169, 95), 24);
  EXPECT_EQ(pixel_of(straight, 150, 104), 24 + 9);
}

TEST_F(TitleCards, AMissingCardFileFadesBlackAndDrawsNothing) {
  serve({});
  ScreenHistory history(0, 700);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_ldung(0), 0);
  for (const auto& [n, snapshot] : history.at) {
    ASSERT_EQ(snapshot.screen, Bytes(64000, 0)) << n;
    // The screen must be empty at every recorded retrace, but the colours are checked only after
    // retrace 0, which leaves room for the palette that was there before the scene blacked it.
    if (n > 0) {
      ASSERT_EQ(entries_of(snapshot, 0, 256), Bytes(768, 0)) << n;
    }
  }
}

TEST_F(MapAndTown, TheMapOverlaysPileUpOnTheMap) {
  serve({raw_background("MAP1.NVF"), map2_member()});
  ScreenHistory history(0, 2000);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_map1(), 0);
  EXPECT_EQ(scene_map2(), 0);
  EXPECT_EQ(scene_steps(), (std::vector<std::string>{"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 10",
                                                     "dissolve_to_screen", "wait_holds 5", "dissolve_to_screen",
                                                     "wait_holds 5", "dissolve_to_screen", "wait_holds 5",
                                                     "dissolve_to_screen", "wait_holds 5", "gfx_set_mode 1"}));
  Bytes expected = background_picture();
  // Painted in the order of the scene, so that a later overlay covers an earlier one where they
  // meet. The corners are inclusive, hence the - 1.
  for (int n = 0; n < 4; ++n) {
    const FramePosition at = map2_positions[static_cast<std::size_t>(n)];
    paint(expected, at.x, at.y, at.x + OVERLAY_WIDTH - 1, at.y + OVERLAY_HEIGHT - 1, overlay_colour(n));
  }
  // The hold begins once the fourth dissolve is done, so the next retrace shows the finished
  // picture.
  const int64_t last_hold = retraces_of_all("wait_holds 5").at(3);
  EXPECT_EQ(history[last_hold + 1].screen, expected);
  // The overlays' scene uploads no palette, so the map's colours must still be in place at the
  // end.
  EXPECT_EQ(entries_of(history[last_hold + 1], 0, 256), palette(256, 5));
}

TEST_F(MapAndTown, TheTownWindowsOpenDarkThenShowTheirPicturesAndTheLastIsCutAtRowNinetyNine) {
  serve({raw_background("STADT.NVF"), windows_member("STADT2.NVF")});
  ScreenHistory history(0, 1000);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_stadt(), 0);
  EXPECT_EQ(current_song_file, 1);  // the town song
  EXPECT_EQ(current_song_number, 0);
  EXPECT_EQ(scene_stadt2(), 0);
  EXPECT_EQ(scene_steps(),
            (std::vector<std::string>{"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 5", "dissolve_to_screen",
                                      "dissolve_to_screen", "wait_holds 1", "dissolve_to_screen", "dissolve_to_screen",
                                      "wait_holds 1", "dissolve_to_screen", "dissolve_to_screen", "wait_holds 1",
                                      "gfx_set_mode 1"}));
  Bytes expected = background_picture();
  // The middle picture is smaller than the others, which leaves part of its black block in view.
  const int sizes[3][2] = {{WINDOW_WIDTH, WINDOW_HEIGHT}, {150, 100}, {WINDOW_WIDTH, WINDOW_HEIGHT}};
  const std::vector<int64_t> holds = retraces_of_all("wait_holds 1");
  for (int n = 0; n < 3; ++n) {
    const FramePosition at = stadt2_positions[static_cast<std::size_t>(n)];
    // The block goes down before the picture and starts one pixel above and to the left of it. It
    // also blacks out whatever earlier windows showed there, so the expected screen is carried
    // from one window to the next.
    paint(expected, at.x - 1, at.y - 1, at.x + 210, at.y + 137, 0);
    paint(expected, at.x, at.y, at.x + sizes[n][0] - 1, at.y + sizes[n][1] - 1, window_colour(n));
    EXPECT_EQ(history[holds.at(static_cast<std::size_t>(n)) + 1].screen, expected) << "window " << n;
  }
  const Snapshot& last = history[holds.at(2) + 1];
  EXPECT_EQ(pixel_of(last, 29, 199), 0);  // the block's left border, down to the last row
  EXPECT_EQ(pixel_of(last, 30, 199), window_colour(2));
  EXPECT_EQ(pixel_of(last, 300, 100), window_colour(0));  // the first window still shows past the others
  EXPECT_EQ(pixel_of(last, 250, 50), 0);                  // the middle window's block beside its picture
  EXPECT_EQ(entries_of(last, 0, 256), palette(256, 5));
}

TEST_F(MapAndTown, EscDuringTheFirstWindowsHoldEndsTheSceneAfterThatWindow) {
  const std::vector<Member> members = {raw_background("STADT.NVF"), windows_member("STADT2.NVF")};
  const auto both = [] {
    scene_stadt();
    return scene_stadt2();
  };
  // A run without a key finds the retrace at which the first window's hold begins. The town has to
  // run first in it too, or the hold would fall at another time. The qualified name picks the
  // function that takes a finished run, which the fixture's own member would otherwise hide.
  const int64_t hold = scene_test::retraces_of_all(first_run(members, both), "wait_holds 1").at(0);
  serve(members);
  // Twenty retraces into the hold, when the first window is complete and the second has not begun.
  press_at_retrace(static_cast<uint64_t>(hold + 20), pc::KEY_ESC);
  EXPECT_EQ(scene_stadt(), 0);
  EXPECT_EQ(scene_stadt2(), 1);
  // An undisturbed run has 7 dissolves, one for the town and two for each of three windows.
  EXPECT_EQ(retraces_of_all("dissolve_to_screen").size(), 3u);  // the town, one block, one picture
  EXPECT_EQ(scene_steps().back(), "gfx_set_mode 1");
}

TEST_F(MapAndTown, FramesLargerThanTheirPlaceAreCutAtTheScreenEdgesNotWrappedIntoTheNextRow) {
  // An overlay of 300 x 150 at (60, 100) and a card of 400 x 150, centred at (-40, 25).
  std::vector<formats::NvfFrame> overlays;
  // Only the fourth overlay is oversized, so its effect is looked for at the fourth hold.
  for (int n = 0; n < 3; ++n) overlays.push_back(solid_frame(OVERLAY_WIDTH, OVERLAY_HEIGHT, overlay_colour(n)));
  overlays.push_back(solid_frame(300, 150, overlay_colour(3)));
  serve({raw_background("MAP1.NVF"), nvf_member("MAP2.NVF", overlays, palette(32, 6)), ldung_member(400, 150)});
  ScreenHistory history(0, 3000);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_map1(), 0);
  EXPECT_EQ(scene_map2(), 0);
  const Snapshot& map = history[retraces_of_all("wait_holds 5").at(3) + 1];
  // Uncut, the overlay would reach column 359 and row 249; its last visible pixel is the screen's
  // corner.
  EXPECT_EQ(pixel_of(map, 319, 199), overlay_colour(3));
  EXPECT_EQ(pixel_of(map, 59, 150), background_colour(59, 150));
  // Wrapped, columns 320 to 359 of screen row 100 would land on columns 0 to 39 of row 101 and
  // cover this pixel.
  EXPECT_EQ(pixel_of(map, 10, 101), background_colour(10, 101));

  // The map scene also recorded a "wait_holds 10", so without this the first match below would be
  // the map's hold and not the card's.
  recorder_.clear();
  EXPECT_EQ(scene_ldung(2), 0);
  const Snapshot& card = history[retraces_of_all("wait_holds 10").at(0) + 1];
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // The card fills rows 25 to 174, and card 2 starts at colour 16. Each row has a colour of
      // its own, so a row that ran over into the next would show at the left edge.
      ASSERT_EQ(pixel_of(card, x, y), y < 25 || y >= 175 ? 0 : 16 + y - 25) << x << " " << y;
    }
}

}  // namespace
}  // namespace scene_test
