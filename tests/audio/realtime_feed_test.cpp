// The feed holds the machine back once the ring is above its high mark, and lets go when told to stop.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "audio/realtime_feed.h"

namespace {

using pc::UNITS_PER_RETRACE;

TEST(RealtimeFeed, WaitsAboveTheHighMarkUntilStopped) {
  const audio::RingMarks marks = audio::marks_for_device_buffer(512);
  audio::RealtimeFeed feed(audio::AudioOptions{}, 48'000, marks);
  EXPECT_FALSE(feed.ring().playing());
  int polls = 0;
  // Nobody plays the ring: the feed fills it past the high mark and then waits, until stopped.
  for (int retrace = 1; retrace <= 70; ++retrace) {
    feed.advance_to(retrace * UNITS_PER_RETRACE, [&] { return ++polls > 3; });
  }
  EXPECT_GE(feed.ring().fill(), marks.low);
  EXPECT_GT(polls, 3);
  EXPECT_GT(feed.ring().fill(), marks.high);
  EXPECT_LE(feed.ring().fill(), feed.ring().capacity());
}

TEST(RealtimeFeed, KeepsTheRingBetweenItsMarksWhileADevicePlays) {
  const audio::RingMarks marks = audio::marks_for_device_buffer(256);
  audio::RealtimeFeed feed(audio::AudioOptions{}, 48'000, marks);
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<float> buffer(256);
    while (!done.load()) {
      feed.ring().pop(buffer);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  size_t highest = 0;
  for (int retrace = 1; retrace <= 140; ++retrace) {
    feed.advance_to(retrace * UNITS_PER_RETRACE, [] { return false; });
    highest = std::max(highest, feed.ring().fill());
    EXPECT_LE(feed.ring().fill(), marks.high) << "after retrace " << retrace;
  }
  done = true;
  device.join();
  EXPECT_GT(highest, marks.low);
}

}  // namespace
