// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's own steps where a mistake would not show as a build failure: keying a render's
// background out, and choosing the dithering that fits a load slot.
#include <gtest/gtest.h>

#include "members.h"
#include "packing.h"
#include "picture.h"

namespace {

using content::Picture;
using content::Rgba;

TEST(KeyOut, TakesTheKeyOnlyWhereItJoinsTheEdgeAndUnmixesTheRim) {
  // A 9 x 9 render on a black key: a grey square with a black hole in its middle and a rim pixel that
  // is half grey, half key.
  Picture p(9, 9, {0, 0, 0, 255});
  for (int y = 2; y <= 6; ++y) {
    for (int x = 2; x <= 6; ++x) p.at(x, y) = {200, 200, 200, 255};
  }
  p.at(4, 4) = {0, 0, 0, 255};
  p.at(2, 2) = {100, 100, 100, 255};
  content::key_out(p, {0, 0, 0}, 40);
  EXPECT_EQ(p.at(0, 0).a, 0);                         // background
  EXPECT_EQ(p.at(4, 4), (Rgba{0, 0, 0, 255}));        // a black part inside the figure stays
  EXPECT_EQ(p.at(4, 3), (Rgba{200, 200, 200, 255}));  // the inside is untouched
  EXPECT_EQ(p.at(2, 2).r, 200);                       // the rim takes the figure's colour ...
  EXPECT_NEAR(p.at(2, 2).a, 128, 2);                  // ... with the cover it had against the key
  const Picture shown = content::over_black(p);
  EXPECT_NEAR(shown.at(2, 2).r, 100, 2);  // on black it looks as rendered
  EXPECT_EQ(shown.at(0, 0).a, 0);
}

TEST(StrongestDither, TakesTheStrongestLevelThatFits) {
  // Sizes fall as the dithering weakens: 1000 bytes at full strength, 100 with none.
  auto size_at = [](double dither) { return static_cast<size_t>(100 + 900 * dither); };
  struct Case {
    uint32_t limit;
    double expected;
  };
  for (const Case& c : {Case{2000, 1.0}, Case{900, 0.85}, Case{500, 0.4}, Case{100, 0.0}}) {
    EXPECT_EQ(content::strongest_dither(c.limit, size_at), c.expected) << c.limit;
  }
  EXPECT_EQ(content::strongest_dither(99, size_at), std::nullopt);
}

TEST(SilentSong, ParksEveryTrackAtOnce) {
  const std::vector<uint8_t> song = content::silent_song();
  ASSERT_GE(song.size(), 0xDAu + 16);
  const uint16_t pattern_table = song[0x16] | song[0x17] << 8;
  EXPECT_EQ(song[0xDA], 0);                                             // track 0 plays pattern 0 ...
  for (int t = 1; t < 8; ++t) EXPECT_EQ(song[0xDA + 2 * t], 255) << t;  // ... the others are silent
  const uint16_t pattern = song[pattern_table] | song[pattern_table + 1] << 8;
  ASSERT_LT(pattern + 3u, song.size());
  EXPECT_EQ(song[pattern + 3], 0xF4);  // a track end
}

}  // namespace
