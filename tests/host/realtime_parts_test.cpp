// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "host/machine_pacer.h"
#include "host/picture_mailbox.h"

namespace {

using Clock = host::WallClockPacer::Clock;
using std::chrono::milliseconds;

// Tests the two parts that join the machine to real time: the pacer, which tells how long the
// machine must wait for the wall clock, and the mailbox, which hands pictures to the side that
// shows them. Most pacer tests pass in made-up wall times, so they need no sleeping. The release
// test blocks a real thread instead.
pc::VirtualTime retraces(int64_t n) { return n * pc::UNITS_PER_RETRACE; }
// The tests compare these durations for equality, so the pacer has to turn units into clock ticks
// with the same rounding.
Clock::duration wall_of(pc::VirtualTime t) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pc::seconds_from_units(t)));
}

TEST(WallClockPacer, HoldsTheMachineBackToTheWallClock) {
  host::WallClockPacer pacer;
  Clock::time_point start = Clock::now();
  EXPECT_FALSE(pacer.hold_until(retraces(1), start));  // the first retrace ties the clocks together
  std::optional<Clock::time_point> until = pacer.hold_until(retraces(71), start + milliseconds(2));
  ASSERT_TRUE(until);
  // The due time counts from the tie at retrace 1, so 71 is due 70 retraces after the start; the 2
  // ms already gone do not move it.
  EXPECT_EQ(*until - start, wall_of(retraces(70)));
  EXPECT_FALSE(pacer.hold_until(retraces(72), start + wall_of(retraces(71)) + milliseconds(5)));  // behind
}

TEST(WallClockPacer, ALeadLetsTheMachineRunAheadByThatMuch) {
  host::WallClockPacer pacer(retraces(10));
  Clock::time_point start = Clock::now();
  pacer.hold_until(0, start);
  EXPECT_FALSE(pacer.hold_until(retraces(10), start));
  // Retrace 11 is 11 ahead of the tie and the lead covers 10, so one retrace of waiting is left.
  EXPECT_EQ(*pacer.hold_until(retraces(11), start) - start, wall_of(retraces(1)));
}

TEST(WallClockPacer, FarBehindItGoesOnFromWhereItIsInsteadOfRushing) {
  host::WallClockPacer pacer;
  Clock::time_point start = Clock::now();
  pacer.hold_until(0, start);
  Clock::time_point late = start + std::chrono::seconds(5);  // the process was stopped for 5 s
  EXPECT_FALSE(pacer.hold_until(retraces(1), late));
  // The late call tied the clocks anew at retrace 1, so retrace 2 is due one retrace after `late`.
  // With the old tie it would be seconds overdue and not held.
  std::optional<Clock::time_point> until = pacer.hold_until(retraces(2), late);
  ASSERT_TRUE(until);
  EXPECT_EQ(*until - late, wall_of(retraces(1)));
}

// pacer->pace(to) on a detached thread that shares the pacer, so that a pace that never returns fails
// the test instead of hanging it.
class PaceOnThread {
 public:
  PaceOnThread(std::shared_ptr<host::WallClockPacer> pacer, pc::VirtualTime to) {
    // The thread may outlive this object, so it holds shared pointers of its own and captures no
    // `this`.
    auto returned = std::make_shared<std::promise<void>>();
    returned_ = returned->get_future();
    std::thread([pacer, to, returned, started = started_] {
      started->store(true);
      pacer->pace(to);
      returned->set_value();
    }).detach();
    while (!started_->load()) std::this_thread::yield();
  }
  // The constructor returns once the thread is running, so the bound does not include the time to
  // start it.
  bool returned_within(Clock::duration bound) { return returned_.wait_for(bound) == std::future_status::ready; }

 private:
  std::shared_ptr<std::atomic<bool>> started_ = std::make_shared<std::atomic<bool>>(false);
  std::future<void> returned_;
};

TEST(WallClockPacer, ReleaseWakesABlockedPaceAndEndsAllHolds) {
  auto pacer = std::make_shared<host::WallClockPacer>();
  // The first pace ties the clocks and returns. Without it the pace an hour ahead would be the
  // first, and would not hold.
  pacer->pace(0);
  PaceOnThread held(pacer, pc::units_from_seconds(3600));  // an hour ahead of the wall clock
  ASSERT_FALSE(held.returned_within(milliseconds(50))) << "the pace did not hold";
  pacer->release();
  EXPECT_TRUE(held.returned_within(std::chrono::seconds(10))) << "the release did not wake the held pace";
  // This pace begins after the release and lies another hour ahead, so it returns only if the
  // release lasts.
  EXPECT_TRUE(PaceOnThread(pacer, pc::units_from_seconds(7200)).returned_within(std::chrono::seconds(10)))
      << "a pace after the release held";
}

TEST(PictureMailbox, PassesOnOnlyChangedFramesAndSignalsOncePerTake) {
  int signals = 0;
  host::PictureMailbox mailbox([&] { ++signals; });
  pc::VgaHardware vga;
  host::ShownPicture frame;
  EXPECT_FALSE(mailbox.take(frame));
  mailbox.on_retrace(1, vga);
  mailbox.on_retrace(2, vga);  // the same picture: nothing new
  EXPECT_EQ(signals, 1);
  ASSERT_TRUE(mailbox.take(frame));
  EXPECT_EQ(frame.retrace, 1u);
  EXPECT_FALSE(mailbox.take(frame));

  vga.memory()[10] = 1;
  mailbox.on_retrace(3, vga);
  // A change of palette alone makes a new picture, even with the pixels untouched.
  vga.dac()[5] = 9;
  mailbox.on_retrace(4, vga);  // replaces frame 3, which nobody took; no second signal
  EXPECT_EQ(signals, 2);
  ASSERT_TRUE(mailbox.take(frame));
  EXPECT_EQ(frame.retrace, 4u);
  // Each picture is whole, so the pixel changed for the replaced frame 3 is still seen in frame 4.
  EXPECT_EQ(frame.pixels[10], 1);
  EXPECT_EQ(frame.dac[5], 9);
}

}  // namespace
