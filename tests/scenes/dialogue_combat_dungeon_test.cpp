// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/dialogue_combat_dungeon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "music/song_selection.h"
#include "scene_timeline.h"
#include "scenes/slogans_pages.h"
#include "tour_members.h"
#include "vga/blitter.h"

namespace scene_test {
namespace {

using DialogueAndOrders = TimedSceneTest;
using Combat = TimedSceneTest;
using Dungeon = TimedSceneTest;

TEST_F(DialogueAndOrders, TheDialoguePicturesPileUpAndTheOrderPagesReplaceOneAnother) {
  serve({dialog_member(), order2_member()});
  ScreenHistory history(0, 2000);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_dialog(), 0);
  const int64_t dialog_end = retraces_of_all("gfx_set_mode 1").at(0);
  EXPECT_EQ(scene_order2(), 0);
  EXPECT_EQ(scene_steps(),
            (std::vector<std::string>{"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 5", "dissolve_to_screen",
                                      "wait_holds 5", "dissolve_to_screen", "wait_holds 5", "gfx_set_mode 1",
                                      "set_dac_block 0 32", "dissolve_to_screen", "wait_holds 10", "dissolve_to_screen",
                                      "wait_holds 10", "dissolve_to_screen", "wait_holds 10", "gfx_set_mode 1"}));

  const std::vector<int64_t> dialog_holds = retraces_of_all("wait_holds 5");
  Bytes expected(64000, 0);
  const int sizes[3][2] = {{100, 50}, {80, 60}, {60, 40}};
  for (int n = 0; n < 3; ++n) {
    const int y = dialog_rows[static_cast<std::size_t>(n)];
    paint(expected, 0, y, sizes[n][0] - 1, y + sizes[n][1] - 1, dialog_colour(n));
    EXPECT_EQ(history[dialog_holds.at(static_cast<std::size_t>(n)) + 1].screen, expected) << "picture " << n;
  }
  EXPECT_EQ(entries_of(history[dialog_end - 1], 0, 256), palette(256, 8));

  const std::vector<int64_t> order_holds = retraces_of_all("wait_holds 10");
  const int pages[3][2] = {{300, 180}, {100, 50}, {200, 120}};
  for (int n = 0; n < 3; ++n) {
    Bytes page(64000, 0);
    const int x = (320 - pages[n][0]) / 2, y = (200 - pages[n][1]) / 2;
    paint(page, x, y, x + pages[n][0] - 1, y + pages[n][1] - 1, order_colour(n));
    EXPECT_EQ(history[order_holds.at(static_cast<std::size_t>(n)) + 1].screen, page) << "page " << n;
  }
  EXPECT_EQ(entries_of(history[order_holds.at(0) + 1], 0, 32), palette(32, 11));
}

// Notes blit_clip and the screen at the first retrace that falls inside each step of the box, and stops
// the run once the box is done.
struct BoxWatcher : pc::MachineListener {
  explicit BoxWatcher(pc::Machine& machine) : machine(machine) {}
  struct Seen {
    BlitClip clip;
    Bytes screen;
  };
  pc::Machine& machine;
  std::vector<Seen> seen;
  static bool same(const BlitClip& a, const BlitClip& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
  }
  void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
    if (same(blit_clip, FULL_BLIT_CLIP)) {
      if (!seen.empty()) machine.request_stop();
      return;
    }
    if (seen.empty() || !same(seen.back().clip, blit_clip)) {
      seen.push_back({blit_clip, Bytes(vga.memory(), vga.memory() + FRAME_BYTES)});
    }
  }
};

BlitClip box(int k) {
  return {static_cast<int16_t>(100 - 2 * k), static_cast<int16_t>(160 - 4 * k), static_cast<int16_t>(100 + 2 * k),
          static_cast<int16_t>(160 + 4 * k)};
}

bool inside(const BlitClip& c, int x, int y) { return y >= c.top && y <= c.bottom && x >= c.left && x <= c.right; }

TEST_F(Combat, TheBoxGrowsFromTheCentreInFortyStepsAndTheClipWindowIsPutBack) {
  // Display memory a hundred thousand times slower than usual, so that every step of the box, even the
  // single pixel, spans a retrace.
  pc::Machine slow(pc::MachineConfig{.speed = 0.00001});
  pc::MachineScope scope(slow);
  start_up_display();
  slow.files().serve_copy("HDEMO.DAT", archive_of({raw_background(member_name(MEMBER_FIGHT1))}));
  BoxWatcher watcher(slow);
  slow.set_listener(&watcher);
  EXPECT_THROW(scene_fight1(), pc::RunStopped);  // stopped once the box is done
  EXPECT_TRUE(BoxWatcher::same(blit_clip, FULL_BLIT_CLIP));

  // The 40 boxes in order, from the single pixel (160, 100) to x 4 to 316, y 22 to 178. Each shows the
  // picture inside the box before it and nothing outside its own.
  ASSERT_EQ(watcher.seen.size(), 40u);
  EXPECT_TRUE(BoxWatcher::same(box(39), BlitClip{22, 4, 178, 316}));
  for (int k = 0; k < 40; ++k) {
    const BoxWatcher::Seen& s = watcher.seen[static_cast<std::size_t>(k)];
    ASSERT_TRUE(BoxWatcher::same(s.clip, box(k))) << k;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const uint8_t p = s.screen[static_cast<std::size_t>(y) * 320 + x];
        if (!inside(box(k), x, y)) {
          ASSERT_EQ(p, 0) << k << ": " << x << ", " << y;
        } else if (k > 0 && inside(box(k - 1), x, y)) {
          ASSERT_EQ(p, background_colour(x, y)) << k << ": " << x << ", " << y;
        }
      }
  }
}

TEST_F(Combat, ARunStoppedInTheMiddleOfTheBoxGetsTheFullClipWindowBackWithTheShowState) {
  serve({raw_background("FIGHT1.NVF")});
  machine_.set_time_limit(pc::UNITS_PER_RETRACE * 3);
  EXPECT_THROW(scene_fight1(), pc::RunStopped);
  EXPECT_GT(blit_clip.left, 0);  // stopped inside the box
  reset_show_state();
  EXPECT_EQ(blit_clip.top, 0);
  EXPECT_EQ(blit_clip.left, 0);
  EXPECT_EQ(blit_clip.bottom, 199);
  EXPECT_EQ(blit_clip.right, 319);
}

TEST_F(Combat, EscDuringTheBoxLetsTheBoxAndTheDissolveRunAndEndsTheHoldAtOnce) {
  serve({raw_background("FIGHT1.NVF")});
  press_at_retrace(2, pc::KEY_ESC);
  EXPECT_EQ(scene_fight1(), 1);
  EXPECT_EQ(scene_steps(), (std::vector<std::string>{"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 10"}));
  EXPECT_EQ(current_song_file, 1);  // the town song, which was already playing in the show
  EXPECT_EQ(current_song_number, 0);
  EXPECT_GT(retraces_of_all("dissolve_to_screen").at(0), 2);
  EXPECT_EQ(Bytes(pc::display_memory(), pc::display_memory() + 64000), background_picture());
  EXPECT_LE(machine_.now() / pc::UNITS_PER_RETRACE - retraces_of_all("wait_holds 10").at(0), 1);
}

// Where figure i's colour shows on the middle row of its path at one retrace: its leftmost and
// rightmost columns, or none.
std::optional<std::pair<int, int>> figure_columns(const Bytes& screen, int i) {
  const int row = fight2_rows[static_cast<std::size_t>(i)] + 29;
  std::optional<std::pair<int, int>> out;
  for (int x = 0; x < 320; ++x) {
    if (screen[static_cast<std::size_t>(row) * 320 + x] != figure_colour(i)) continue;
    if (!out) out = std::pair{x, x};
    out->second = x;
  }
  return out;
}

TEST_F(Combat, TheFourFiguresWalkInOnePixelARetraceAndTheColumnsBehindThemComeBack) {
  serve({raw_background("FIGHT1.NVF"), fight2_member()});
  EXPECT_EQ(scene_fight1(), 0);
  ScreenHistory history(machine_.retraces(), machine_.retraces() + 700);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_fight2(), 0);
  const int64_t hold = retraces_of_all("wait_holds 10").at(1);

  // Each figure's right edge enters at column 0 (x = -57) and moves one column a retrace until x is one
  // below its end column: 160, 140, 240 and 70 retraces of walking from x = -60.
  int64_t n = history.at.begin()->first;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("figure " + std::to_string(i));
    while (!figure_columns(history[n].screen, i)) ++n;
    const int end_x = fight2_end_x[static_cast<std::size_t>(i)];
    const int64_t first_visible = n;
    for (int x = -57; x < end_x; ++x, ++n) {
      const auto columns = figure_columns(history[n].screen, i);
      ASSERT_TRUE(columns.has_value()) << x;
      ASSERT_EQ(columns->first, std::max(x, 0)) << x;
      ASSERT_EQ(columns->second, x + 57) << x;
    }
    if (i == 3) {
      EXPECT_EQ(n - 1, hold);  // the hold begins at the retrace of the last step
    }
    EXPECT_EQ(n - first_visible + 3, end_x + 60);
  }

  // The figures stand at their end columns over the combat picture; the one that walked over the others
  // hid them only while it passed.
  Bytes expected = background_picture();
  for (int i = 0; i < 4; ++i) {
    const int x = fight2_end_x[static_cast<std::size_t>(i)] - 1, y = fight2_rows[static_cast<std::size_t>(i)];
    paint(expected, x, y, x + 57, y + 57, figure_colour(i));
  }
  EXPECT_EQ(history[hold + 1].screen, expected);
}

TEST_F(Combat, AFigureThatCannotBeDecodedStillWalksAsASquareOfColourZero) {
  // Frame 1's stream declares more bytes than a frame may have, so it is refused.
  std::vector<Member> members = {raw_background("FIGHT1.NVF"), fight2_member()};
  Bytes& fight2 = members[1].bytes;
  auto u32_at = [&](std::size_t at) {
    return uint32_t{fight2[at]} | uint32_t{fight2[at + 1]} << 8 | uint32_t{fight2[at + 2]} << 16 |
           uint32_t{fight2[at + 3]} << 24;
  };
  const uint32_t frame1_length = u32_at(3 + 8 + 4);
  const std::size_t frame1_end = 3 + 8 * 4 + u32_at(3 + 4) + frame1_length;
  std::fill(fight2.begin() + static_cast<std::ptrdiff_t>(frame1_end) - 4,
            fight2.begin() + static_cast<std::ptrdiff_t>(frame1_end) - 1, uint8_t{0xFF});
  serve(members);
  ScreenHistory history(0, 3000);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_fight1(), 0);
  EXPECT_EQ(scene_fight2(), 0);
  const Snapshot& end = history[retraces_of_all("wait_holds 10").at(1) + 1];
  // Figure 1 stands at x = 79 on rows 100 to 157 as the cleared buffer, below the rows that hold the
  // refused stream, which the decoder copied 8 bytes in front of its output.
  const int first_clear_row = static_cast<int>(frame1_length - 8 + FIGURE_SIZE - 1) / FIGURE_SIZE;
  ASSERT_LT(first_clear_row, 20);
  for (int y = 100 + first_clear_row; y <= 157; ++y)
    for (int x = 79; x <= 136; ++x) ASSERT_EQ(pixel_of(end, x, y), 0) << x << ", " << y;
  EXPECT_EQ(pixel_of(end, 78, 120), background_colour(78, 120));
  EXPECT_EQ(pixel_of(end, 137, 120), background_colour(137, 120));
  EXPECT_EQ(pixel_of(end, 99, 30), figure_colour(0));
}

TEST_F(Combat, EscWhileFigureTwoWalksStopsItThereAndStillHoldsBeforeTheReset) {
  const std::vector<Member> members = {raw_background("FIGHT1.NVF"), fight2_member()};
  const int64_t hold = scene_test::retraces_of_all(first_run(members, scene_fight2), "wait_holds 10").at(0);
  serve(members);
  // Figure 2 walks during the 240 retraces before figure 3's 70.
  const uint64_t esc_at = static_cast<uint64_t>(hold - 70 - 100);
  press_at_retrace(esc_at, pc::KEY_ESC);
  ScreenHistory history(esc_at - 5, esc_at + 600);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_fight2(), 1);
  const int64_t held = retraces_of_all("wait_holds 10").at(0);
  EXPECT_LE(held - static_cast<int64_t>(esc_at), 1);
  EXPECT_EQ(retraces_of_all("gfx_set_mode 1").at(0), held + 500);
  const auto columns = figure_columns(history[held + 1].screen, 2);
  ASSERT_TRUE(columns.has_value());
  EXPECT_LT(columns->second, 179 + 57);
  for (const auto& [retrace, snapshot] : history.at) ASSERT_FALSE(figure_columns(snapshot.screen, 3)) << retrace;
}

TEST_F(Dungeon, TheDungeonWindowsAreTheTownsProcedureWithTheirOwnFile) {
  serve({raw_background("DUNG1.NVF"), windows_member("DUNGPICS.NVF")});
  ScreenHistory history(0, 1000);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_dung1(), 0);
  EXPECT_EQ(scene_dungpics(), 0);
  EXPECT_EQ(scene_steps(),
            (std::vector<std::string>{"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 5", "dissolve_to_screen",
                                      "dissolve_to_screen", "wait_holds 1", "dissolve_to_screen", "dissolve_to_screen",
                                      "wait_holds 1", "dissolve_to_screen", "dissolve_to_screen", "wait_holds 1",
                                      "gfx_set_mode 1"}));
  const Snapshot& last = history[retraces_of_all("wait_holds 1").at(2) + 1];
  EXPECT_EQ(pixel_of(last, 29, 199), 0);
  EXPECT_EQ(pixel_of(last, 30, 199), window_colour(2));
  EXPECT_EQ(pixel_of(last, 300, 100), window_colour(0));
}

TEST_F(DialogueAndOrders, PicturesLargerThanTheScreenAreCutToItNotWrappedIntoTheNextRow) {
  // A dialogue picture of 330 x 170 at (0, 60) and an order page of 330 x 190, centred at (-5, 5).
  serve({nvf_member("DIALOG.NVF",
                    {solid_frame(10, 10, dialog_colour(0)), solid_frame(10, 10, dialog_colour(1)),
                     solid_frame(330, 170, dialog_colour(2))},
                    palette(256, 8)),
         nvf_member("ORDER2.NVF",
                    {frame(330, 190, 0), solid_frame(10, 10, order_colour(1)), solid_frame(10, 10, order_colour(2))},
                    palette(32, 11))});
  ScreenHistory history(0, 2500);
  machine_.set_listener(&history);
  EXPECT_EQ(scene_dialog(), 0);
  const Snapshot& dialog = history[retraces_of_all("wait_holds 5").at(2) + 1];
  EXPECT_EQ(pixel_of(dialog, 319, 199), dialog_colour(2));
  EXPECT_EQ(pixel_of(dialog, 0, 59), 0);
  EXPECT_EQ(pixel_of(dialog, 15, 40), 0);  // between the small pictures and the large one
  EXPECT_EQ(scene_order2(), 0);
  const Snapshot& page = history[retraces_of_all("wait_holds 10").at(0) + 1];
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel_of(page, x, y), y < 5 || y >= 195 ? 0 : y - 5) << x << " " << y;
}

}  // namespace
}  // namespace scene_test
