// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/million_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "frame/pacing.h"
#include "music/song_selection.h"
#include "opening_members.h"
#include "pc/vga_hardware.h"
#include "scenes/publisher_logo_title.h"

namespace {

using namespace scene_test;
using Strings = std::vector<std::string>;

class MillionFace : public SceneTest {
 protected:
  MillionFace() { serve(opening_members()); }
};

// DAC entries 0 to 31 and the screen at every retrace.
struct FadeWatcher : pc::MachineListener {
  std::vector<std::pair<uint64_t, Bytes>> seen;
  std::vector<std::pair<uint64_t, Bytes>> screens;
  void on_retrace(uint64_t n, const pc::VgaHardware& vga) override {
    seen.push_back({n, Bytes(vga.dac().begin(), vga.dac().begin() + 96)});
    screens.push_back({n, Bytes(vga.memory(), vga.memory() + 64000)});
  }
};

// The target: the 16 stored colours, then black for entries 16 to 31 whatever lies behind the file.
Bytes million_target() {
  Bytes target = million_palette();
  target.resize(96, 0);
  return target;
}

TEST_F(MillionFace, MillionFadesInHoldsFadesOutAndEnds) {
  scene_qor_logo();
  scene_titel();
  // Whatever earlier loads left behind the file must not colour entries 16 to 31.
  std::fill(load_buffer, load_buffer + 64000, uint8_t{0x2A});
  // Nor may an earlier fade's palette: the page is shown in black and fades from there.
  std::fill(std::begin(fade_palette), std::end(fade_palette), RgbTriple{63, 63, 63});
  recorder_.clear();
  FadeWatcher watcher;
  machine_.set_listener(&watcher);
  const uint64_t start = machine_.retraces();
  EXPECT_EQ(scene_million(), 0);

  Strings expected = {"set_dac_block 0 32"};
  for (int i = 0; i < 32; ++i) expected.push_back("set_dac_block 0 32");
  expected.push_back("wait_holds 10");
  for (int i = 0; i < 32; ++i) expected.push_back("set_dac_block 0 32");
  expected.push_back("gfx_set_mode 1");
  EXPECT_EQ(scene_steps(), expected);

  // The page is on the screen in black at the first retrace, reaches its colours at the 32nd and not
  // before (some of them are 63), keeps the logo's other colours, and fades back to black in 32 more.
  const std::size_t first = 0;
  ASSERT_GE(watcher.seen.size(), 32u + 500 + 32);
  EXPECT_EQ(watcher.seen[first].first, start + 1);
  EXPECT_EQ(watcher.screens[first].second, centred(million_page()));
  const Bytes& first_colours = watcher.seen[first].second;
  EXPECT_TRUE(std::all_of(first_colours.begin(), first_colours.end(), [](uint8_t c) { return c <= 2; }));
  EXPECT_NE(watcher.seen[first + 30].second, million_target());
  EXPECT_EQ(watcher.seen[first + 31].second, million_target());
  EXPECT_EQ(watcher.seen[first + 31 + 500].second, million_target());
  EXPECT_EQ(watcher.seen[first + 31 + 500 + 32].second, Bytes(96, 0));
  EXPECT_EQ(retrace_of("wait_holds 10") - static_cast<int64_t>(start), 32);
  // What it leaves: a blank screen and the BIOS palette.
  EXPECT_EQ(screen_now(), Bytes(64000, 0));
  EXPECT_EQ(machine_.vga().dac(), pc::bios_default_dac());
}

TEST_F(MillionFace, MillionKeepsTheLogoColoursAbove31) {
  scene_qor_logo();
  scene_titel();
  const Bytes logo_rest = dac_entries(32, 224);
  recorder_.clear();
  HoldWatcher watcher(recorder_);
  machine_.set_listener(&watcher);
  scene_million();
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(Bytes(watcher.seen[0].dac.begin() + 96, watcher.seen[0].dac.end()), logo_rest);
}

// A key during the hold ends it: the fade-out starts at the next retrace, and runs its 32 retraces.
TEST_F(MillionFace, KeyDuringTheHoldStartsTheFadeOut) {
  press_at_retrace(100, pc::KeyStroke{'x', 0x2D});
  EXPECT_EQ(scene_million(), 0);
  const int64_t hold = retrace_of("wait_holds 10");
  ASSERT_LT(hold, 100);
  EXPECT_EQ(retrace_of("gfx_set_mode 1"), 100 + 32);
}

// ESC during a fade is read only by the hold after it, which then ends at its first retrace; the fades
// run in full.
TEST_F(MillionFace, EscDuringTheFadeInEndsTheHoldAndTheFadeOutStillRuns) {
  press_at_retrace(10, pc::KEY_ESC);
  EXPECT_EQ(scene_million(), 1);
  const int64_t hold = retrace_of("wait_holds 10");
  EXPECT_GT(hold, 10);
  EXPECT_EQ(retrace_of("gfx_set_mode 1"), hold + 1 + 32);
}

// ESC during million's fade-out is read by nothing in million, which returns 0; face's first hold finds it
// waiting and ends after one retrace, its dissolve-away still runs in full, and face returns 1.
TEST_F(MillionFace, EscDuringMillionsFadeOutEndsFacesFirstHoldAfterOneRetrace) {
  press_at_retrace(100, pc::KeyStroke{'x', 0x2D});  // ends million's hold: the fade-out runs from 100 to 132
  press_at_retrace(110, pc::KEY_ESC);
  EXPECT_EQ(scene_million(), 0);
  EXPECT_EQ(retrace_of("gfx_set_mode 1"), 100 + 32);
  EXPECT_EQ(abort_requested, 0);

  recorder_.clear();
  EXPECT_EQ(scene_face(), 1);
  EXPECT_EQ(scene_steps(),
            (Strings{"set_dac_block 0 64", "dissolve_to_screen", "wait_holds 10", "dissolve_to_screen"}));
  const std::vector<pc::RecordedCall>& all = recorder_.calls();
  const auto hold =
      std::find_if(all.begin(), all.end(), [](const pc::RecordedCall& c) { return c.name == "wait_holds"; });
  const auto away =
      std::find_if(hold, all.end(), [](const pc::RecordedCall& c) { return c.name == "dissolve_to_screen"; });
  ASSERT_NE(away, all.end());
  // The dissolve-away starts at the first retrace after the hold began.
  EXPECT_EQ(away->time, (hold->time / pc::UNITS_PER_RETRACE + 1) * pc::UNITS_PER_RETRACE);
  EXPECT_EQ(screen_now(), Bytes(64000, 0));
  EXPECT_EQ(abort_requested, 1);
}

TEST_F(MillionFace, FaceChangesTheSongBeforeItLoadsAnything) {
  recorder_.record_port_writes = true;
  EXPECT_EQ(scene_face(), 0);
  recorder_.record_port_writes = false;
  const Strings all = calls();
  const auto first_open =
      std::find_if(all.begin(), all.end(), [](const std::string& c) { return c.rfind("dos_open", 0) == 0; });
  const auto first_chip_write =
      std::find_if(all.begin(), all.end(), [](const std::string& c) { return c.rfind("port_out 904", 0) == 0; });
  ASSERT_NE(first_open, all.end());
  ASSERT_NE(first_chip_write, all.end());
  EXPECT_LT(first_chip_write, first_open);
  EXPECT_EQ(current_song_file, 0);
  EXPECT_EQ(current_song_number, 1);
}

TEST_F(MillionFace, FaceShowsAtTheTopLeftThenDissolvesAway) {
  HoldWatcher watcher(recorder_);
  machine_.set_listener(&watcher);
  EXPECT_EQ(scene_face(), 0);
  EXPECT_EQ(scene_steps(),
            (Strings{"set_dac_block 0 64", "dissolve_to_screen", "wait_holds 10", "dissolve_to_screen"}));
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].screen, placed(face_picture(), 0, 0));
  // It leaves a blank screen with its 64 colours in the DAC.
  EXPECT_EQ(screen_now(), Bytes(64000, 0));
  EXPECT_EQ(dac_entries(0, 64), face_palette());
}

}  // namespace
