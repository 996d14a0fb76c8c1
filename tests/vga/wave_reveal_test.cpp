// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "vga/wave_reveal.h"
#include "vga_fixture.h"

namespace {

using vga_test::Frame;

constexpr uint8_t UNTOUCHED = 0xEE;

class WaveReveal : public vga_test::VgaTest {
 protected:
  // Row r of the source holds the colour r + 1, so every screen row tells which source row it shows.
  WaveReveal() : source_(64000) {
    for (int r = 0; r < 200; ++r) std::memset(source_.data() + r * 320, r + 1, 320);
    std::memset(screen(), UNTOUCHED, 64000);
  }
  // The source row shown on a screen row (-1 when the row is not one source row).
  int shown_row(int y) {
    const uint8_t* row = screen() + y * 320;
    for (int x = 1; x < 320; ++x)
      if (row[x] != row[0]) return -1;
    return row[0] == UNTOUCHED ? -1 : row[0] - 1;
  }
  Frame source_;
};

TEST(WaveTable, StatedEntries) {
  EXPECT_EQ(wave_table[0], 15);
  EXPECT_EQ(wave_table[128], -14);
  EXPECT_EQ(wave_table[256], -45);
  EXPECT_EQ(wave_table[384], -15);
}

TEST_F(WaveReveal, SettlesAfter159CyclesWithRow150BelowThePicture) {
  wave_reveal(source_.data());
  EXPECT_EQ(machine_.retraces(), 159u);
  for (int y = 0; y < 15; ++y) EXPECT_EQ(screen()[y * 320 + 7], UNTOUCHED) << y;
  for (int y = 15; y <= 140; ++y) EXPECT_EQ(shown_row(y), y) << y;
  for (int y = 141; y < 200; ++y) EXPECT_EQ(shown_row(y), 150) << y;
}

TEST_F(WaveReveal, AbortSetBeforehandStopsAfterTheFirstCycle) {
  abort_requested = 1;
  wave_reveal(source_.data());
  EXPECT_EQ(machine_.retraces(), 1u);
  // Row 15: index 157, table -25, r = 15 + 1 - 25 - 149 out of range. Row 199: index 277, table -44,
  // r = 199 + 1 - 44 - 149 = 7.
  EXPECT_EQ(shown_row(15), 150);
  EXPECT_EQ(shown_row(199), 7);
}

TEST_F(WaveReveal, DoesNotReadTheKeyboard) {
  machine_.schedule_key(pc::UNITS_PER_RETRACE * 10, pc::KEY_ESC);
  wave_reveal(source_.data());
  EXPECT_EQ(machine_.retraces(), 159u);
  EXPECT_EQ(abort_requested, 0);
  EXPECT_TRUE(pc::dos_character_available());
}

TEST_F(WaveReveal, CopyRowChargesOnlyDisplayMemory) {
  uint8_t row[320] = {};
  const pc::WorkCosts& costs = machine_.costs();
  struct Case {
    const char* name;
    uint8_t* destination;
    const uint8_t* source;
    pc::VirtualTime cost;
  } cases[] = {
      {"buffer to buffer", row, source_.data(), 0},
      {"buffer to screen", screen(), source_.data(), 320 * costs.vram_write_per_byte},
      {"screen to buffer", row, screen(), 320 * costs.vram_read_per_byte},
  };
  for (const Case& c : cases) {
    const pc::VirtualTime start = machine_.now();
    copy_row(c.destination, c.source);
    EXPECT_EQ(machine_.now() - start, c.cost) << c.name;
  }
}

}  // namespace
