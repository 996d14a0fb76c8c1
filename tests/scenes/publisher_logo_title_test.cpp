// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/publisher_logo_title.h"

#include <gtest/gtest.h>

#include "opening_members.h"
#include "pc/vga_hardware.h"

namespace {

using namespace scene_test;
using Strings = std::vector<std::string>;

class PublisherLogoTitle : public SceneTest {
 protected:
  PublisherLogoTitle() { serve(opening_members()); }
  // The retrace of the n-th (from 0) recorded call of that text.
  int64_t retrace_of_nth(const std::string& text, int n) const {
    for (const pc::RecordedCall& call : recorder_.calls()) {
      if (call_text(call) == text && n-- == 0) return call.time / pc::UNITS_PER_RETRACE;
    }
    return -1;
  }
};

const Strings LOGO_STEPS = {"set_dac_block 0 256", "wave_reveal", "wait_holds 3"};

Strings joined(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PublisherLogoTitle, OpeningPagesDissolveThenCutInThenTheLogo) {
  EXPECT_EQ(scene_kalborn_open(), 0);
  EXPECT_EQ(scene_steps(),
            joined({"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 10", "wait_holds 10", "gfx_set_mode 1"},
                   LOGO_STEPS));
  // Each hold is 500 retraces; clearing the screen for the cut-in page may cross one more.
  const int64_t first_hold = retrace_of_nth("wait_holds 10", 0);
  const int64_t second_hold = retrace_of_nth("wait_holds 10", 1);
  EXPECT_GE(second_hold - first_hold, 500);
  EXPECT_LE(second_hold - first_hold, 501);
  EXPECT_EQ(retrace_of("gfx_set_mode 1") - second_hold, 500);
  // What the scene leaves: the settled logo in the logo's palette.
  EXPECT_EQ(screen_now(), settled_logo());
  EXPECT_EQ(dac_now(), logo_palette());
}

// The cut-in page is on the screen, whole, at the first retrace of its hold.
TEST_F(PublisherLogoTitle, CutInPageShowsAtOnceOnAClearedScreen) {
  HoldWatcher watcher(recorder_);
  machine_.set_listener(&watcher);
  scene_kalborn_open();
  ASSERT_EQ(watcher.seen.size(), 3u);
  EXPECT_EQ(watcher.seen[0].screen, centred(publisher_page(1)));
  EXPECT_EQ(watcher.seen[1].screen, centred(publisher_page(2)));
  EXPECT_EQ(watcher.seen[1].dac, publisher_palette());
}

TEST_F(PublisherLogoTitle, EscDuringTheFirstHoldStillShowsPage2AndRunsTheLogo) {
  press_at_retrace(100, pc::KEY_ESC);
  EXPECT_EQ(scene_kalborn_open(), 1);
  EXPECT_EQ(scene_steps(),
            joined({"set_dac_block 0 256", "dissolve_to_screen", "wait_holds 10", "wait_holds 10", "gfx_set_mode 1"},
                   LOGO_STEPS));
  const int64_t second_hold = retrace_of_nth("wait_holds 10", 1);
  EXPECT_LE(second_hold, 101);  // the first hold ended at the key
  EXPECT_EQ(retrace_of("gfx_set_mode 1") - second_hold, 500);
  // The wave stops after its first frame; the logo's hold runs in full.
  EXPECT_EQ(retrace_of("wait_holds 3") - retrace_of("wave_reveal"), 1);
  EXPECT_EQ(static_cast<int64_t>(machine_.retraces()) - retrace_of("wait_holds 3"), 150);
}

TEST_F(PublisherLogoTitle, ClosingPagesCutInThenDissolveAndEndBlank) {
  HoldWatcher watcher(recorder_);
  machine_.set_listener(&watcher);
  EXPECT_EQ(scene_kalborn_close(), 0);
  EXPECT_EQ(scene_steps(),
            (Strings{"set_dac_block 0 256", "wait_holds 10", "dissolve_to_screen", "wait_holds 10", "gfx_set_mode 1"}));
  ASSERT_EQ(watcher.seen.size(), 2u);
  EXPECT_EQ(watcher.seen[0].screen, centred(publisher_page(0)));
  EXPECT_EQ(watcher.seen[1].screen, centred(publisher_page(1)));
  EXPECT_EQ(screen_now(), Bytes(64000, 0));
  EXPECT_EQ(machine_.vga().dac(), pc::bios_default_dac());
}

TEST_F(PublisherLogoTitle, UmsetzIsACentredPageThatEndsBlank) {
  HoldWatcher watcher(recorder_);
  machine_.set_listener(&watcher);
  EXPECT_EQ(scene_umsetz(), 0);
  EXPECT_EQ(scene_steps(), (Strings{"set_dac_block 0 32", "dissolve_to_screen", "wait_holds 10", "gfx_set_mode 1"}));
  ASSERT_EQ(watcher.seen.size(), 1u);
  EXPECT_EQ(watcher.seen[0].screen, centred(umsetz_page()));
  EXPECT_EQ(Bytes(watcher.seen[0].dac.begin(), watcher.seen[0].dac.begin() + 96), umsetz_palette());
  EXPECT_EQ(screen_now(), Bytes(64000, 0));
  EXPECT_EQ(machine_.vga().dac(), pc::bios_default_dac());
}

// The title line of odd width comes in under the logo at ((320 - 201) / 2, 152); its 32 colours replace
// the logo's first 32.
TEST_F(PublisherLogoTitle, TitleLineIsLaidInUnderTheLogo) {
  EXPECT_EQ(scene_qor_logo(), 0);
  EXPECT_EQ(scene_steps(), LOGO_STEPS);
  recorder_.clear();
  EXPECT_EQ(scene_titel(), 0);
  EXPECT_EQ(scene_steps(), (Strings{"set_dac_block 0 32", "dissolve_to_screen", "wait_holds 3"}));

  Bytes expected = settled_logo();
  const Bytes title = placed(title_line(), 59, 152);
  for (int i = 152 * 320; i < 64000; ++i)
    if (i % 320 >= 59 && i % 320 < 260 && i / 320 < 182) expected[i] = title[i];
  EXPECT_EQ(screen_now(), expected);
  Bytes dac = logo_palette();
  const Bytes title_colours = title_palette();
  std::copy(title_colours.begin(), title_colours.end(), dac.begin());
  EXPECT_EQ(dac_now(), dac);
}

// A title taller than 48 rows is cut at the last row of the work buffer; a missing title after a
// full-screen page draws nothing instead of a rectangle of the page's size.
TEST_F(PublisherLogoTitle, TitleThatDoesNotFitOrIsMissingStaysInsideTheWorkBuffer) {
  const formats::NvfFrame tall = frame(100, 90, 1);
  serve({nvf_member("TITEL.NVF", {tall}, palette(32, 0))});
  scene_titel();
  EXPECT_EQ(screen_now(), placed(tall, 110, 152));

  serve({nvf_member("UMSETZ.NVF", {frame(320, 200, 0)}, palette(32, 0))});
  scene_umsetz();
  for (uint32_t i = 0; i < FRAME_BYTES; ++i) pc::display_memory()[i] = static_cast<uint8_t>(i % 13);
  const Bytes before = screen_now();
  scene_titel();
  EXPECT_EQ(screen_now(), before);
  EXPECT_EQ(frame_width, 0);
}

}  // namespace
