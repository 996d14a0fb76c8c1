// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/video_bios.h"

#include <gtest/gtest.h>

#include <array>

#include "pc/vga_hardware.h"
#include "vga_fixture.h"

namespace {

class VideoBios : public vga_test::VgaTest {
 protected:
  pc::BiosTextState& text() { return machine_.bios_text(); }
};

// The text helpers reach the BIOS services with their arguments as given, and read back what those hold.
TEST_F(VideoBios, TheTextHelpersSetAndReadTheBiosState) {
  set_display_page(3);
  set_text_cursor(3, 12, 40);
  set_text_cursor(5, 1, 2);
  EXPECT_EQ(get_text_cursor(3), 12 | 40 << 8);
  EXPECT_EQ(get_text_cursor(5), 1 | 2 << 8);
  DisplayState state{};
  get_display_state(&state);
  EXPECT_EQ(state.page, 3);
  EXPECT_EQ(state.mode, pc::BIOS_MODE_TEXT);
  EXPECT_EQ(state.columns, 80);
  EXPECT_EQ(state.rows, 25);

  // The start line keeps its low five bits only; bit 5 would hide the cursor.
  set_cursor_shape(0x26, 7);
  EXPECT_EQ(text().cursor_start, 0x06);
  EXPECT_EQ(text().cursor_end, 7);

  std::array<uint8_t, 16> registers{};
  for (int i = 0; i < 16; ++i) registers[i] = static_cast<uint8_t>(63 - i);
  set_ega_palette(registers.data());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(text().palette[i], 63 - i) << i;
}

TEST_F(VideoBios, BothEntriesRestoreTheModeFoundAtStartUp) {
  save_video_mode();
  for (void (*restore)() : {restore_video_mode, restore_video_mode_internal}) {
    gfx_set_mode(MODE_VGA_320X200);
    DisplayState state{};
    get_display_state(&state);
    EXPECT_EQ(state.columns, 40);
    restore();
    EXPECT_EQ(machine_.vga().bios_mode(), pc::BIOS_MODE_TEXT);
  }
}

}  // namespace
