// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "pc/services.h"
#include "vga/display_modes.h"
#include "vga/palette.h"
#include "vga/video_bios.h"

namespace {

// The library's mode, clip and target are globals that outlive a test, so they are reset for each
// one. The scope is declared after the machine, so it is set up later and ends earlier.
class DisplayModes : public ::testing::Test {
 protected:
  DisplayModes() : scope_(machine_) {
    reset_display_library();
    machine_.set_recorder(&recorder_);
  }
  pc::Machine machine_;
  pc::MachineScope scope_;
  pc::Recorder recorder_;
};

TEST_F(DisplayModes, Mode1BlanksReloadsColoursAndResetsClipEveryTime) {
  // Everything is spoiled before each round; the second shows that choosing a mode already set
  // still does the full work.
  for (int round = 0; round < 2; ++round) {
    pc::display_memory()[1234] = 9;
    machine_.vga().dac()[3] = 33;
    gfx_set_clip(10, 10, 20, 20);
    gfx_set_mode(1);
    EXPECT_EQ(pc::display_memory()[1234], 0);
    EXPECT_EQ(machine_.vga().dac(), pc::bios_default_dac());
    EXPECT_EQ(machine_.vga().bios_mode(), 0x13);
    EXPECT_EQ((std::vector<int>{clip_left, clip_top, clip_right, clip_bottom}), (std::vector<int>{0, 0, 319, 199}));
    EXPECT_EQ(max_x, 319);
    EXPECT_EQ(max_y, 199);
    EXPECT_EQ(slot_table.draw_hline, SCREEN_PRIMITIVES.draw_hline);
  }
  EXPECT_EQ(recorder_.names("bios_set_video_mode").size(), 2u);
}

TEST_F(DisplayModes, OtherModeNumbersChangeNothing) {
  gfx_set_mode(1);
  gfx_set_clip(5, 6, 7, 8);
  // Forgets the calls of the valid mode set above, so any call found below comes from a refused
  // number.
  recorder_.clear();
  for (int16_t mode : {0, 2, -1, -32768, 255}) {
    gfx_set_mode(mode);
    EXPECT_TRUE(recorder_.calls().empty()) << mode;
    EXPECT_EQ(current_mode, 1);
    EXPECT_EQ(max_x, 319);
    EXPECT_EQ((std::vector<int>{clip_left, clip_top, clip_right, clip_bottom}), (std::vector<int>{5, 6, 7, 8}));
  }
}

TEST_F(DisplayModes, ImageTargetSetsLimitsUntilTheNextSelection) {
  gfx_set_mode(1);
  // Nothing is drawn, so null rows will do; only the table's address is compared.
  uint8_t* rows[50] = {};
  RowImage image{100, 50, rows};
  // The limits are the last valid coordinates: 100 by 50 gives 99 and 49.
  gfx_set_target_image(&image);
  EXPECT_EQ(max_x, 99);
  EXPECT_EQ(max_y, 49);
  EXPECT_EQ(target_rows, rows);
  EXPECT_EQ(current_mode, 1);
  EXPECT_EQ(clip_right, 99);
  EXPECT_EQ(slot_table.put_span, IMAGE_PRIMITIVES.put_span);
  gfx_reset_target();
  EXPECT_EQ(max_x, 319);
  EXPECT_EQ(slot_table.put_span, SCREEN_PRIMITIVES.put_span);
  EXPECT_EQ(recorder_.names("bios_set_video_mode").size(), 1u);  // neither call reached the BIOS
}

TEST_F(DisplayModes, SetClipOrdersAndBoundsTheCorners) {
  gfx_set_mode(1);
  // Both pairs are swapped, to -5..400 and -7..250, and then cut to the screen.
  gfx_set_clip(400, 250, -5, -7);
  EXPECT_EQ((std::vector<int>{clip_left, clip_top, clip_right, clip_bottom}), (std::vector<int>{0, 0, 319, 199}));
  gfx_set_clip(30, 40, 10, 20);
  EXPECT_EQ((std::vector<int>{clip_left, clip_top, clip_right, clip_bottom}), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(DisplayModes, DacBlockChangesOnlyTheEntriesItNames) {
  gfx_set_mode(1);
  std::vector<RgbTriple> palette(256, RgbTriple{1, 2, 3});
  // Entry n takes bytes n * 3 to n * 3 + 2. Entries 0 to 31 therefore end at byte 95, and byte 98,
  // in entry 32, must keep its default.
  set_dac_block(palette.data(), 0, 32);
  const pc::Dac& dac = machine_.vga().dac();
  EXPECT_EQ(dac[31 * 3 + 2], 3);
  EXPECT_EQ(dac[32 * 3 + 2], pc::bios_default_dac()[32 * 3 + 2]);
  set_dac_block(palette.data(), 0, 256);
  EXPECT_EQ(dac[255 * 3], 1);
  EXPECT_TRUE(machine_.interrupts_enabled());
  RgbTriple white{63, 63, 63};
  set_dac_colour(&white, 255);
  EXPECT_EQ(dac[255 * 3 + 1], 63);
  EXPECT_EQ(dac[254 * 3 + 1], 2);
}

TEST_F(DisplayModes, SavedModeIsRestored) {
  // Must come before the mode change, or the graphics mode would be the one saved.
  save_video_mode();
  EXPECT_EQ(saved_display_mode, pc::BIOS_MODE_TEXT);
  gfx_set_mode(1);
  restore_video_mode();
  EXPECT_EQ(machine_.vga().bios_mode(), pc::BIOS_MODE_TEXT);
}

}  // namespace
