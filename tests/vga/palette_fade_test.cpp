// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "vga/palette_fade.h"

namespace {

using Palette = std::array<RgbTriple, 33>;  // one entry past the 32 that fade, to see it is left alone

// Filling by bytes gives red, green and blue the same value in all 33 entries.
Palette filled(uint8_t value) {
  Palette p;
  std::memset(p.data(), value, sizeof(p));
  return p;
}

// The length is entries * 3 bytes, so passing 32 leaves the extra last entry out of the
// comparison.
bool same(const Palette& a, const Palette& b, int entries = 33) {
  return std::memcmp(a.data(), b.data(), entries * 3) == 0;
}

TEST(PaletteStep, EqualPalettesStayAsTheyAre) {
  Palette current = filled(17), target = filled(17);
  palette_step(current.data(), target.data());
  EXPECT_TRUE(same(current, filled(17)));
}

TEST(PaletteStep, FromBlackToWhiteEachStepAddsOne) {
  Palette current = filled(0), target = filled(63);
  for (uint8_t step = 1; step <= 63; ++step) {
    palette_step(current.data(), target.data());
    Palette expected = filled(step);
    // The target's extra entry is white too, so it would brighten along with the others if the
    // step went past 32 entries.
    expected[32] = {0, 0, 0};
    ASSERT_TRUE(same(current, expected)) << int{step};
  }
}

TEST(PaletteStep, ClosesEveryDifferenceByOneInEitherDirection) {
  Palette current = filled(0), target = filled(0);
  current[0] = {10, 10, 10};
  target[0] = {8, 10, 12};
  current[31] = {63, 0, 5};
  target[31] = {0, 63, 6};
  palette_step(current.data(), target.data());
  EXPECT_EQ((std::array{current[0].red, current[0].green, current[0].blue}), (std::array<uint8_t, 3>{9, 10, 11}));
  EXPECT_EQ((std::array{current[31].red, current[31].green, current[31].blue}), (std::array<uint8_t, 3>{62, 1, 6}));
  // With the step above this makes 63, just enough for the largest difference, 63 to 0. Components
  // that arrived earlier, such as 5 to 6 after one step, must stay at their target meanwhile.
  for (int i = 0; i < 62; ++i) palette_step(current.data(), target.data());
  EXPECT_TRUE(same(current, target, 32));
}

}  // namespace
