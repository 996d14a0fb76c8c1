// SPDX-License-Identifier: GPL-3.0-or-later
// The resampler passes the audible band flat, removes what lies above the device's Nyquist frequency,
// and keeps its output count in exact step with the input over long runs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/opl_clock.h"
#include "audio/resampler.h"
#include "signal_stats.h"

namespace {

using audio::OPL_SAMPLE_RATE;

std::vector<float> sine(double frequency, int64_t rate, size_t count, double amplitude = 0.5) {
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i) {
    out[i] = static_cast<float>(
        amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / static_cast<double>(rate)));
  }
  return out;
}

// Gain in dB of a sine through the resampler, measured past the filter's settling time.
double gain_db(double frequency, int64_t output_rate) {
  audio::Resampler resampler(OPL_SAMPLE_RATE, output_rate);
  const std::vector<float> in = sine(frequency, OPL_SAMPLE_RATE, OPL_SAMPLE_RATE / 2);
  std::vector<float> out;
  resampler.process(in, out);
  const std::vector<float> settled(out.begin() + 1000, out.end() - 1000);
  return audio_test::decibels(audio_test::rms(settled) / (0.5 / std::sqrt(2.0)));
}

TEST(Resampler, PassbandIsFlatAndStopbandIsRemoved) {
  struct Case {
    int64_t output_rate;
    double frequency;
    double min_db;
    double max_db;
  };
  const Case cases[] = {
      {48'000, 100.0, -0.05, 0.05},   {48'000, 1'000.0, -0.05, 0.05},  {48'000, 15'000.0, -0.05, 0.05},
      {48'000, 20'000.0, -0.1, 0.1},  {48'000, 24'200.0, -200, -70},   {48'000, 24'800.0, -200, -70},
      {44'100, 1'000.0, -0.05, 0.05}, {44'100, 18'000.0, -0.1, 0.1},   {44'100, 22'400.0, -200, -70},
      {44'100, 24'000.0, -200, -70},  {96'000, 10'000.0, -0.05, 0.05}, {96'000, 20'000.0, -0.1, 0.1},
  };
  for (const Case& c : cases) {
    const double db = gain_db(c.frequency, c.output_rate);
    EXPECT_GE(db, c.min_db) << c.frequency << " Hz to " << c.output_rate << " Hz";
    EXPECT_LE(db, c.max_db) << c.frequency << " Hz to " << c.output_rate << " Hz";
  }
}

TEST(Resampler, OutputCountFollowsTheExactRatioInAnyBlockSizes) {
  // Half a minute of input in uneven blocks: the output count is the exact share, less the filter's lag.
  for (int64_t output_rate : {48'000, 44'100, 22'050}) {
    audio::Resampler resampler(OPL_SAMPLE_RATE, output_rate);
    std::vector<float> block(7919, 0.25f);
    std::vector<float> out;
    int64_t fed = 0;
    size_t consumed = 0;
    while (fed < 30 * OPL_SAMPLE_RATE) {
      out.clear();
      resampler.process(block, out);
      consumed += out.size();
      fed += static_cast<int64_t>(block.size());
    }
    const int64_t usable = fed - audio::Resampler::TAPS / 2;
    const int64_t expected = (usable * output_rate + OPL_SAMPLE_RATE - 1) / OPL_SAMPLE_RATE;
    EXPECT_NEAR(static_cast<double>(consumed), static_cast<double>(expected), 1.0) << output_rate;
    EXPECT_NEAR(out.back(), 0.25f, 1e-4f) << "DC passes at unit gain";
  }
}

TEST(Resampler, ImpulseComesOutAtItsTimeOnTheNewClock) {
  // An impulse at input sample 4143 (1/12 s) peaks at output sample 4000 for 48 kHz.
  audio::Resampler resampler(OPL_SAMPLE_RATE, 48'000);
  std::vector<float> in(8000, 0.0f);
  in[4143] = 1.0f;
  std::vector<float> out;
  resampler.process(in, out);
  const auto peak = std::max_element(out.begin(), out.end()) - out.begin();
  EXPECT_EQ(peak, 4000);
}

TEST(Resampler, RetuningChangesTheRateFromThereOnWithoutAJump) {
  // Half a second of a 1 kHz sine at 48 kHz, then half a second 0.5 % faster (millihertz units, as the
  // realtime feed uses them): the count follows both rates, and the wave goes on without a step.
  constexpr int64_t UNITS = 1000;
  audio::Resampler resampler(OPL_SAMPLE_RATE * UNITS, 48'000 * UNITS);
  const std::vector<float> in = sine(1'000.0, OPL_SAMPLE_RATE, OPL_SAMPLE_RATE);
  std::vector<float> out;
  resampler.process(std::span(in).first(OPL_SAMPLE_RATE / 2), out);
  const size_t retuned_at = out.size();
  resampler.retune(48'240 * UNITS);
  resampler.process(std::span(in).subspan(OPL_SAMPLE_RATE / 2), out);
  EXPECT_NEAR(static_cast<double>(out.size() - retuned_at), 0.5 * 48'240, 2.0);
  // The largest step between neighbouring samples of the sine is 0.5 * 2 pi * 1000 / 48000 = 0.065; a
  // jump in phase at the retuning would add up to one input sample's worth of it.
  float largest_step = 0.0f;
  for (size_t i = retuned_at - 100; i < retuned_at + 100; ++i)
    largest_step = std::max(largest_step, std::abs(out[i + 1] - out[i]));
  EXPECT_LT(largest_step, 0.0660f);
}

}  // namespace
