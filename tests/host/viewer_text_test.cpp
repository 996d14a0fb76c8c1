// SPDX-License-Identifier: GPL-3.0-or-later
// What a viewer reads about the run: the window title and the progress line.
#include <gtest/gtest.h>

#include "host/progress_line.h"
#include "host/scene_title.h"

namespace {

// Checks the two texts that follow the show: a title looked up by step number or kept current by
// events, and a progress line built from a position, times and a note of what was written. Both
// are fed show events directly, so no show has to run. Step 0 stands for no scene yet, which is
// how each starts or how a new pass resets the position.
TEST(ViewerText, TheTitleNamesTheSceneInWordsAndItsStep) {
  EXPECT_EQ(host::window_title(0), "hdemo") << "before the first scene";
  EXPECT_EQ(host::window_title(8), "hdemo: the hero portraits (step 8 of 33)");
  EXPECT_EQ(host::window_title(14), "hdemo: the map's title card (step 14 of 33)");
  EXPECT_EQ(host::window_title(33), "hdemo: the logo and the title (step 33 of 33)");

  int changes = 0;
  host::SceneTitle title([&changes] { ++changes; });
  title.on_show_event({pc::ShowEventKind::PASS_START, 2});
  title.on_show_event({pc::ShowEventKind::SCENE_START, 23});
  title.on_show_event({pc::ShowEventKind::SCENE_END, 23, 0});
  EXPECT_EQ(title.title(), "hdemo: the combat screen (step 23 of 33)");
  EXPECT_EQ(changes, 1) << "only a scene start changes the title";
}

TEST(ViewerText, TheProgressLineSaysWhereHowFastAndWhatWasWritten) {
  host::ShowPosition position;
  // An empty note leaves out the "; written:" part altogether.
  EXPECT_EQ(host::progress_text(position, 0, 0, ""), "pass 0, 0.0 s at 0.0x real time");
  position.follow({pc::ShowEventKind::PASS_START, 3});
  position.follow({pc::ShowEventKind::SCENE_START, 8});
  // 95.25 is exactly halfway between two tenths and prints as 95.2, not 95.3.
  EXPECT_EQ(host::progress_text(position, 95.25, 41.04, "1650 frames, sound 4.1 MB"),
            "pass 3, step 8 of 33 (the hero portraits), 95.2 s at 41.0x real time; written: 1650 frames, sound 4.1 MB");
  position.follow({pc::ShowEventKind::PASS_START, 4});
  EXPECT_EQ(position.step, 0) << "a new pass has no scene until its first starts";
}

}  // namespace
