// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "frame/pacing.h"
#include "show_fixture.h"

namespace {

// Tests the waits and key handling of frame/pacing on the virtual machine of ShowTest, where time
// is counted exactly and keys arrive at set moments. Each test places keys, calls wait_retrace,
// wait_holds or poll_abort, and then checks the clock, the retrace count, abort_requested and
// whether a character is still pending.
constexpr pc::KeyStroke KEY_X{'x', 0x2D};
// A character of 0 marks an extended key: it is read in two steps, first the 0 and then the scan
// code.
constexpr pc::KeyStroke KEY_F1{0, 0x3B};

using Pacing = ShowTest;

TEST_F(Pacing, WaitRetraceLandsOnRetraceStartsOneRefreshApart) {
  // Starts a third of the way between retraces, so the first wait has a real distance to cover.
  machine_.advance(pc::UNITS_PER_RETRACE / 3);
  wait_retrace();
  pc::VirtualTime first = machine_.now();
  EXPECT_TRUE(machine_.in_vertical_retrace(first));
  wait_retrace();  // called during the retrace it just found: waits for that one to end first
  EXPECT_EQ(machine_.retraces(), 2u);
  EXPECT_EQ(machine_.now() - first, pc::UNITS_PER_RETRACE);
}

TEST_F(Pacing, WaitRetraceClearsOnlyTheRetraceInterruptEnableBit) {
  pc::outb(0x3D4, 0x11);
  pc::outb(0x3D5, 0xFF);
  wait_retrace();
  // 0xFF with bit 5 cleared is 0xDF; the other seven bits must stay as they were.
  EXPECT_EQ(machine_.vga().crtc_register(0x11), 0xDF);
}

TEST_F(Pacing, HoldOfThreeUnitsLastsExactly150Retraces) {
  wait_holds(3);
  // One unit is 50 retraces, so 3 units make 150.
  EXPECT_EQ(machine_.retraces(), 150u);
  EXPECT_TRUE(machine_.in_vertical_retrace(machine_.now()));
  EXPECT_EQ(abort_requested, 0);
}

TEST_F(Pacing, CountsOfZeroOrLessReturnAtOnceAndLeaveTheKeyPending) {
  machine_.keyboard().press(pc::KEY_ESC);
  for (int16_t n : {0, -1, -32768}) {
    pc::VirtualTime before = machine_.now();
    wait_holds(n);
    EXPECT_EQ(machine_.now(), before) << n;
  }
  EXPECT_TRUE(machine_.keyboard().character_available());
  EXPECT_EQ(abort_requested, 0);
}

TEST_F(Pacing, AKeyEndsTheHoldAtTheNextRetrace) {
  struct Case {
    pc::KeyStroke key;
    int16_t abort_after;
  };
  for (Case c : {Case{KEY_X, 0}, Case{pc::KEY_ESC, 1}}) {
    abort_requested = 0;
    pc::VirtualTime start = machine_.now();
    // The key comes shortly after the seventh retrace from the start, so the wait, which would
    // last 500, ends at the eighth.
    machine_.schedule_key(start + 7 * pc::UNITS_PER_RETRACE + 1000, c.key);
    uint64_t retraces_before = machine_.retraces();
    wait_holds(10);
    EXPECT_EQ(machine_.retraces() - retraces_before, 8u);
    EXPECT_EQ(abort_requested, c.abort_after);
    EXPECT_FALSE(machine_.keyboard().character_available());
  }
}

TEST_F(Pacing, EscStaysSetForTheRestOfTheRun) {
  press_at(0.1, pc::KEY_ESC);
  wait_holds(1);
  press_at(1.0, KEY_X);
  // X cuts this hold short as well, but must not reset the flag.
  wait_holds(5);
  poll_abort();
  EXPECT_EQ(abort_requested, 1);
}

TEST_F(Pacing, EnterPausesUntilTheNextKeyWhichIsNotExamined) {
  press_at(0.1, pc::KEY_ENTER);
  press_at(30.0, pc::KEY_ESC);  // long after the hold would have run out
  wait_holds(1);
  EXPECT_GE(machine_.now(), pc::units_from_seconds(30.0));
  EXPECT_LT(machine_.now(), pc::units_from_seconds(30.0) + pc::UNITS_PER_RETRACE);
  EXPECT_EQ(abort_requested, 0);
  EXPECT_FALSE(machine_.keyboard().character_available());
}

TEST_F(Pacing, ExtendedKeyEndsOneWaitWithItsZeroAndTheNextWithItsScanCode) {
  press_at(0.1, KEY_F1);
  wait_holds(1);
  EXPECT_TRUE(machine_.keyboard().character_available());  // the scan code is left pending
  uint64_t before = machine_.retraces();
  wait_holds(1);
  EXPECT_EQ(machine_.retraces() - before, 1u);
  before = machine_.retraces();
  wait_holds(1);
  EXPECT_EQ(machine_.retraces() - before, 50u);
  EXPECT_EQ(abort_requested, 0);
}

TEST_F(Pacing, PollAbortConsumesOneKeyAndReactsOnlyToEsc) {
  poll_abort();  // nothing pending: no effect, no wait
  EXPECT_EQ(machine_.retraces(), 0u);
  // Puts four reads in the queue, as F1 counts twice; hence the four polls that follow.
  for (pc::KeyStroke key : {pc::KEY_ENTER, KEY_F1, pc::KEY_ESC}) machine_.keyboard().press(key);
  poll_abort();  // Enter: consumed, no pause
  poll_abort();  // the 0 of F1
  poll_abort();  // its scan code
  EXPECT_EQ(abort_requested, 0);
  poll_abort();
  EXPECT_EQ(abort_requested, 1);
  EXPECT_FALSE(machine_.keyboard().character_available());
}

}  // namespace
