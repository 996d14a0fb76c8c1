// SPDX-License-Identifier: GPL-3.0-or-later
// The feed never holds the machine back, and follows a device whose clock is a little off so that the
// ring neither runs dry nor overflows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/opl_renderer.h"
#include "audio/realtime_feed.h"

namespace {

using pc::UNITS_PER_RETRACE;

constexpr size_t DEVICE_FRAMES = 512;
constexpr int64_t DEVICE_RATE = 48'000;

// The feed with the chip's samples coming in as the machine thread renders them, a retrace at a time.
struct FedFeed {
  explicit FedFeed(audio::RingMarks marks)
      : feed(DEVICE_RATE, marks), chip(audio::make_opl2(audio::OplBackend::none), feed) {}
  void advance_to(pc::VirtualTime time) {
    chip.render_until(time);
    feed.follow_device();
  }
  audio::RealtimeFeed feed;
  audio::OplRenderer chip;  // silent: the same number of samples, rendered for nothing
};

TEST(RealtimeFeed, NeverWaitsAndDropsWhatTheRingCannotHold) {
  const audio::RingMarks marks = audio::marks_for_device_buffer(DEVICE_FRAMES);
  FedFeed fed(marks);
  // Nobody plays the ring: a second of the machine goes into it at once, and it is full, no more.
  for (int retrace = 1; retrace <= 70; ++retrace) fed.advance_to(retrace * UNITS_PER_RETRACE);
  EXPECT_EQ(fed.feed.ring().fill(), marks.capacity);
  EXPECT_EQ(fed.feed.ring().capacity(), marks.capacity);
}

struct DeviceRun {
  uint64_t underruns;
  size_t lowest_fill;  // over the last ten seconds, seen when the feed has just added a retrace
  size_t highest_fill;
  double retuning;  // at the end
};

// The machine advances retrace by retrace on the wall clock; the device takes blocks of samples by its
// own clock, `drift` fast (0.001: 0.1 % fast).
DeviceRun play_against_device(double drift, int seconds) {
  const audio::RingMarks marks = audio::marks_for_device_buffer(DEVICE_FRAMES);
  FedFeed fed(marks);
  audio::RealtimeFeed& feed = fed.feed;
  std::vector<float> block(DEVICE_FRAMES);
  int64_t taken = 0;
  DeviceRun run{0, marks.capacity, 0, 0.0};
  const int retraces = static_cast<int>(std::lround(seconds / pc::seconds_from_units(UNITS_PER_RETRACE)));
  for (int retrace = 1; retrace <= retraces; ++retrace) {
    const pc::VirtualTime now = retrace * UNITS_PER_RETRACE;
    fed.advance_to(now);
    if (retraces - retrace < retraces / (seconds / 10)) {
      run.lowest_fill = std::min(run.lowest_fill, feed.ring().fill());
      run.highest_fill = std::max(run.highest_fill, feed.ring().fill());
    }
    const auto due = static_cast<int64_t>(pc::seconds_from_units(now) * DEVICE_RATE * (1.0 + drift));
    for (; taken + static_cast<int64_t>(DEVICE_FRAMES) <= due; taken += DEVICE_FRAMES) feed.ring().pop(block);
  }
  run.underruns = feed.ring().underruns();
  run.retuning = feed.retuning();
  return run;
}

TEST(RealtimeFeed, FollowsADeviceClockThatIsOffWithoutRunningDryOrOverflowing) {
  const audio::RingMarks marks = audio::marks_for_device_buffer(DEVICE_FRAMES);
  for (double drift : {-0.003, -0.0001, 0.0, 0.0001, 0.003}) {
    SCOPED_TRACE(drift);
    const DeviceRun run = play_against_device(drift, 60);
    EXPECT_EQ(run.underruns, 0u);
    EXPECT_NEAR(run.retuning, drift, 0.0005);
    EXPECT_GE(run.lowest_fill, DEVICE_FRAMES / 2) << "a block away from running dry";
    EXPECT_LT(run.highest_fill, marks.capacity - DEVICE_FRAMES) << "a block away from dropping samples";
  }
}

TEST(RealtimeFeed, ADeviceFarOffIsFollowedOnlyAsFarAsTheMostRetuning) {
  EXPECT_DOUBLE_EQ(play_against_device(0.03, 20).retuning, audio::RealtimeFeed::MOST_RETUNING);
  EXPECT_DOUBLE_EQ(play_against_device(-0.03, 20).retuning, -audio::RealtimeFeed::MOST_RETUNING);
}

}  // namespace
