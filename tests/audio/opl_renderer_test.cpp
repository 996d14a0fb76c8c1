// SPDX-License-Identifier: GPL-3.0-or-later
// Register writes land on the sample that their time stamp names, however far into the run.
#include <gtest/gtest.h>

#include "audio/opl_clock.h"
#include "audio/opl_renderer.h"
#include "collect_sink.h"
#include "fake_chip.h"

namespace {

using audio::OPL_SAMPLE_RATE;
using audio_test::LoggedWrite;
using pc::UNITS_PER_SECOND;
using pc::VirtualTime;

// The last unit at or before the start of chip sample k (samples 100, 5000 and 12345 start between units).
VirtualTime sample_start_floor(int64_t k) { return k * UNITS_PER_SECOND / OPL_SAMPLE_RATE; }

TEST(OplClock, SampleBoundaries) {
  struct Case {
    VirtualTime time;
    int64_t first_at_or_after;
    int64_t running;
  };
  const int64_t hundred_hours = 100LL * 3600 * OPL_SAMPLE_RATE;
  const Case cases[] = {
      {0, 0, 0},
      {1, 1, 0},
      {UNITS_PER_SECOND, OPL_SAMPLE_RATE, OPL_SAMPLE_RATE},
      {UNITS_PER_SECOND - 1, OPL_SAMPLE_RATE, OPL_SAMPLE_RATE - 1},
      {UNITS_PER_SECOND + 1, OPL_SAMPLE_RATE + 1, OPL_SAMPLE_RATE},
      // Far into a run the product time * rate would leave 64 bits; the split arithmetic does not.
      {100LL * 3600 * UNITS_PER_SECOND, hundred_hours, hundred_hours},
      {100LL * 3600 * UNITS_PER_SECOND + 1, hundred_hours + 1, hundred_hours},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(audio::first_sample_at_or_after(c.time, OPL_SAMPLE_RATE), c.first_at_or_after) << c.time;
    EXPECT_EQ(audio::sample_running_at(c.time, OPL_SAMPLE_RATE), c.running) << c.time;
  }
  // A sample that starts between two units is reached by the next unit, not before.
  const int64_t k = 12345;
  EXPECT_EQ(audio::first_sample_at_or_after(sample_start_floor(k), OPL_SAMPLE_RATE), k);
  EXPECT_EQ(audio::first_sample_at_or_after(sample_start_floor(k) + 1, OPL_SAMPLE_RATE), k + 1);
  EXPECT_EQ(audio::sample_running_at(sample_start_floor(k), OPL_SAMPLE_RATE), k - 1);
}

TEST(OplRenderer, AppliesEachWriteBeforeTheFirstSampleAtOrAfterItsTime) {
  struct CountSink final : audio::SampleSink {
    size_t count = 0;
    void add_samples(std::span<const float> in) override { count += in.size(); }
  } sink;
  std::vector<LoggedWrite> log;
  audio::OplRenderer renderer(std::make_unique<audio_test::FakeChip>(log), sink);
  const VirtualTime later = 20 * UNITS_PER_SECOND;
  renderer.write_register(0, 0x20, 1);
  renderer.write_register(0, 0x21, 2);  // same moment: same sample, in order
  renderer.write_register(sample_start_floor(100), 0x22, 3);
  renderer.write_register(sample_start_floor(100) + 1, 0x23, 4);
  renderer.write_register(sample_start_floor(5000) - 1, 0x24, 5);
  renderer.write_register(later, 0x25, 6);
  renderer.write_register(later - 7, 0x26, 7);  // out of order: applied at once, never into the past
  renderer.finish(later + UNITS_PER_SECOND);

  const int64_t later_samples = 20 * OPL_SAMPLE_RATE;
  const std::vector<LoggedWrite> expected = {
      {0, 0x20, 1},
      {0, 0x21, 2},
      {100, 0x22, 3},
      {101, 0x23, 4},
      {5000, 0x24, 5},
      {later_samples, 0x25, 6},
      {later_samples, 0x26, 7},
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(renderer.samples_rendered(), later_samples + OPL_SAMPLE_RATE);
  EXPECT_EQ(static_cast<int64_t>(sink.count), later_samples + OPL_SAMPLE_RATE);
}

TEST(OplRenderer, VolumeScalesTheMatchedLevel) {
  std::vector<LoggedWrite> log;
  for (float volume : {0.0f, 0.5f, 1.0f}) {
    audio_test::CollectSink sink;
    audio::OplRenderer renderer(std::make_unique<audio_test::FakeChip>(log), sink, volume);
    renderer.finish(UNITS_PER_SECOND / 100);
    ASSERT_FALSE(sink.samples.empty());
    EXPECT_FLOAT_EQ(sink.samples[0], 1000.0f * volume * audio::HEADROOM_GAIN / 32768.0f);
  }
}

}  // namespace
