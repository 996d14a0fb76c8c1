// SPDX-License-Identifier: GPL-3.0-or-later
// The ring between machine thread and audio callback.
#include <gtest/gtest.h>

#include <numeric>
#include <thread>

#include "audio/sample_ring.h"

namespace {

// Pushes ramps whose values equal their place in the stream through a sample ring, so that a lost,
// repeated or reordered sample shows up as a wrong number. Two cases check capacity, wraparound,
// the silent start and the underrun count on one thread; the last runs a producer thread against
// the test's own. Expected counts build on the pushes and pops before them, so the order of the
// steps matters.
std::vector<float> counting(size_t n, float from) {
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), from);
  return v;
}

TEST(SampleRing, WrapsAroundAndRefusesWhatDoesNotFit) {
  audio::SampleRing ring(8, 0);
  EXPECT_EQ(ring.push(counting(6, 0)), 6u);
  std::vector<float> out(4);
  EXPECT_EQ(ring.pop(out), 4u);
  EXPECT_EQ(out, counting(4, 0));
  // Of the values 6 to 15 on offer the leading six go in, 6 to 11, and the drain below ends at 11.
  EXPECT_EQ(ring.push(counting(10, 6)), 6u) << "2 left + 6 fill the 8";
  EXPECT_EQ(ring.fill(), 8u);
  std::vector<float> all(8);
  EXPECT_EQ(ring.pop(all), 8u);
  EXPECT_EQ(all, (std::vector<float>{4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(ring.underruns(), 0u);
}

TEST(SampleRing, PlaysSilenceUntilThePrerollThenCountsEveryShortPop) {
  audio::SampleRing ring(16, 6);
  // Starts at 9 so that the zeros expected below must have been written by pop.
  std::vector<float> out(4, 9.0f);
  ring.push(counting(5, 1));
  EXPECT_EQ(ring.pop(out), 0u);
  EXPECT_EQ(out, (std::vector<float>{0, 0, 0, 0}));
  EXPECT_FALSE(ring.playing());
  EXPECT_EQ(ring.underruns(), 0u) << "still filling: not an underrun";
  // The sixth sample reaches the preroll of 6; the next pop takes 1 to 4 and leaves 5 and 6 for a
  // short one.
  ring.push(counting(1, 6));
  EXPECT_EQ(ring.pop(out), 4u);
  EXPECT_TRUE(ring.playing());
  EXPECT_EQ(ring.pop(out), 2u);
  EXPECT_EQ(out, (std::vector<float>{5, 6, 0, 0}));
  EXPECT_EQ(ring.underruns(), 1u);
  EXPECT_EQ(ring.pop(out), 0u);
  EXPECT_EQ(ring.underruns(), 2u) << "once playing, an empty ring is an underrun";
}

TEST(SampleRing, OneProducerOneConsumerLoseNothing) {
  audio::SampleRing ring(1000, 0);
  constexpr size_t TOTAL = 200'000;
  std::thread producer([&] {
    size_t sent = 0;
    while (sent < TOTAL) {
      // Values stay below 2^24, so a float holds each one exactly and == is a fair test.
      const auto block = counting(std::min<size_t>(333, TOTAL - sent), static_cast<float>(sent));
      // A nearly full ring takes part of a block, so the rest is offered again.
      size_t done = 0;
      while (done < block.size()) done += ring.push(std::span(block).subspan(done));
      sent += block.size();
    }
  });
  size_t received = 0;
  bool in_order = true;
  std::vector<float> out(256);
  while (received < TOTAL) {
    const size_t n = ring.pop(out);
    for (size_t i = 0; i < n; ++i) in_order &= out[i] == static_cast<float>(received + i);
    received += n;
  }
  producer.join();
  EXPECT_TRUE(in_order);
}

}  // namespace
