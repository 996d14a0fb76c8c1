// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/services.h"

namespace {

// A key with character 0 is handed out in two reads, and between them a character still counts as
// available. An ordinary key gives its character only; its scan code is dropped.
TEST(Keyboard, ExtendedKeyIsZeroThenScanCode) {
  pc::Keyboard k;
  k.press({0, 0x3B});
  k.press({'x', 0x2D});
  EXPECT_EQ(k.take_character(), 0);
  EXPECT_TRUE(k.character_available());
  EXPECT_EQ(k.take_character(), 0x3B);
  EXPECT_EQ(k.take_character(), 'x');
  EXPECT_FALSE(k.character_available());
}

// The BIOS buffer has 16 slots but keeps one empty to tell full from empty, so it holds 15 keys.
// The refused key leaves the others in place.
TEST(Keyboard, BiosBufferDropsTheSixteenthKey) {
  pc::Keyboard k;
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(k.press({'a', 0x1E}));
  EXPECT_FALSE(k.press({'b', 0x30}));
  EXPECT_EQ(k.buffered_keys(), 15u);
}

// The blocking read moves the virtual clock forward to the moment the key arrives and returns
// there, without adding time of its own.
TEST(Keyboard, BlockingReadWaitsForAScheduledKey) {
  pc::Machine m;
  pc::MachineScope scope(m);
  m.schedule_key(pc::units_from_seconds(2.0), pc::KEY_ESC);
  EXPECT_FALSE(pc::dos_character_available());
  EXPECT_EQ(pc::dos_read_character(), 27);
  EXPECT_EQ(m.now(), pc::units_from_seconds(2.0));
}

// Time 0 is itself a retrace start, yet a key posted then has to wait for the following one.
TEST(Keyboard, PostedKeyArrivesAtTheNextRetrace) {
  pc::Machine m;
  m.post_key(pc::KEY_ENTER);
  EXPECT_FALSE(m.keyboard().character_available());
  m.advance(pc::UNITS_PER_RETRACE);
  EXPECT_TRUE(m.keyboard().character_available());
}

// Names match regardless of case, and a read at the end of the file returns what is left: 1 byte
// of 8 after seeking to 4. Seeking past the end is allowed and makes reads return 0, whereas a
// closed handle gives -1. None of these failures counts as a touch of a standard handle.
TEST(DosFiles, ReadsSeeksAndClosesWithHandleNumbers) {
  pc::DosFiles files;
  files.serve_copy("HDEMO.DAT", {1, 2, 3, 4, 5});
  int h = files.open_read_only("hdemo.dat");
  EXPECT_GE(h, pc::DosFiles::FIRST_FILE_HANDLE);
  uint8_t buf[8] = {};
  EXPECT_EQ(files.read(h, buf, 3), 3);
  EXPECT_EQ(files.seek_from_start(h, 4), 4);
  EXPECT_EQ(files.read(h, buf, 8), 1);
  EXPECT_EQ(buf[0], 5);
  EXPECT_EQ(files.seek_from_start(h, 100), 100);
  EXPECT_EQ(files.read(h, buf, 8), 0);
  EXPECT_TRUE(files.close(h));
  EXPECT_EQ(files.read(h, buf, 1), -1);
  EXPECT_EQ(files.open_read_only("MISSING.DAT"), -1);
  EXPECT_EQ(files.standard_handle_touches(), 0);
}

// The refused read and the refused close each count once.
TEST(DosFiles, StandardHandlesAreNeverServedAndCounted) {
  pc::DosFiles files;
  uint8_t b;
  EXPECT_EQ(files.read(0, &b, 1), -1);
  EXPECT_FALSE(files.close(0));
  EXPECT_EQ(files.standard_handle_touches(), 2);
}

TEST(DosFiles, InjectedFaultsFailTheNamedCall) {
  pc::DosFiles files;
  // These faults let one read succeed, fail the next and fail every seek, while opening the file
  // still works.
  files.serve_copy("A", {1, 2, 3}, pc::FileFaults{1, true});
  int h = files.open_read_only("A");
  uint8_t buf[3];
  EXPECT_EQ(files.read(h, buf, 1), 1);
  EXPECT_EQ(files.read(h, buf, 1), -1);
  EXPECT_EQ(files.seek_from_start(h, 0), -1);
}

TEST(Vga, ModeSetClearsMemoryAndLoadsTheDefaultTable) {
  pc::Machine m;
  pc::MachineScope scope(m);
  // Memory and palette are dirtied first, so that the zeros found afterwards must come from the
  // mode set.
  pc::display_memory()[100] = 7;
  m.vga().dac()[0] = 50;
  pc::bios_set_video_mode(0x13);
  EXPECT_EQ(pc::display_memory()[100], 0);
  EXPECT_EQ(pc::bios_get_video_mode(), 0x13);
  // Entries are three bytes, red, green and blue, of 6 bits each. After 32 fixed entries come nine
  // groups of 24 hues, so hue h of group g is entry 32 + 24 * g + h; the last is 247, and 248 to
  // 255 stay black.
  const pc::Dac& dac = m.vga().dac();
  EXPECT_EQ(dac[0], 0);
  EXPECT_EQ(dac[15 * 3], 0x3F);                      // white
  EXPECT_EQ(dac[31 * 3], 0x3F);                      // last grey
  EXPECT_EQ(dac[32 * 3 + 2], 0x3F);                  // first hue: blue
  EXPECT_EQ(dac[(32 + 8) * 3], 0x3F);                // red at hue 8
  EXPECT_EQ(dac[(32 + 24 * 3) * 3 + 2], 0x1C);       // group 3 top level
  EXPECT_EQ(dac[(32 + 24 * 8 + 23) * 3 + 1], 0x0C);  // last hue of group 8, green l1
  EXPECT_EQ(dac[248 * 3] | dac[255 * 3 + 2], 0);     // black tail
}

TEST(Vga, DacPortsAutoIncrementAfterThreeBytes) {
  pc::Machine m;
  pc::MachineScope scope(m);
  pc::outb(0x3C8, 254);
  // Nine values fill three entries: 254 gets 1 to 3, 255 gets 4 to 6, and the index then wraps so
  // that entry 0 gets 7 to 9.
  for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 9}) pc::outb(0x3C9, v);
  const pc::Dac& dac = m.vga().dac();
  EXPECT_EQ(dac[254 * 3], 1);
  EXPECT_EQ(dac[255 * 3 + 2], 6);
  EXPECT_EQ(dac[0], 7);  // wrapped to entry 0
}

}  // namespace
