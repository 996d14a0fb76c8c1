// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/realtime_feed.h"

#include <algorithm>
#include <cmath>

#include "audio/opl_clock.h"

namespace audio {
namespace {

// Rates in thousandths of a hertz, so that a retuning of a millionth still changes the rate.
constexpr int64_t RATE_UNITS_PER_HERTZ = 1000;
// The fill is averaged over about a second of retraces: the device takes its samples in blocks, so the
// fill seen at one retrace is up to a block off.
constexpr double FILL_SMOOTHING = 1.0 / 64;
// A proportional and an integral part: the first answers a change within seconds, the second takes the
// steady offset of the device's clock, so that the fill settles at its target and not beside it.
constexpr double PROPORTIONAL_GAIN = 0.01;         // retuning for a fill off by its whole target
constexpr double INTEGRAL_GAIN = 0.01 / (5 * 70);  // the same, added up over five seconds of retraces

}  // namespace

RingMarks marks_for_device_buffer(size_t device_frames) { return {device_frames * 7 / 2, 8 * device_frames}; }

RealtimeFeed::RealtimeFeed(int64_t device_rate, RingMarks marks)
    : device_rate_(device_rate),
      marks_(marks),
      ring_(marks.capacity, marks.target),
      resampler_(OPL_SAMPLE_RATE * RATE_UNITS_PER_HERTZ, device_rate * RATE_UNITS_PER_HERTZ),
      smoothed_fill_(static_cast<double>(marks.target)) {}

void RealtimeFeed::add_samples(std::span<const float> samples) {
  resampled_.clear();
  resampler_.process(samples, resampled_);
  ring_.push(resampled_);
}

void RealtimeFeed::follow_device() {
  if (!ring_.playing()) return;
  smoothed_fill_ += (static_cast<double>(ring_.fill()) - smoothed_fill_) * FILL_SMOOTHING;
  // A ring emptying by a device that plays fast is filled faster, and the other way round.
  const double error = (static_cast<double>(marks_.target) - smoothed_fill_) / static_cast<double>(marks_.target);
  // The integral grows only while the retuning is inside its bounds, so that a start-up offset, taken out
  // at the most retuning, leaves no overshoot behind.
  const double unbounded = PROPORTIONAL_GAIN * error + integral_ + INTEGRAL_GAIN * error;
  if (std::abs(unbounded) < MOST_RETUNING) integral_ += INTEGRAL_GAIN * error;
  retuning_ = std::clamp(PROPORTIONAL_GAIN * error + integral_, -MOST_RETUNING, MOST_RETUNING);
  resampler_.retune(std::llround(static_cast<double>(device_rate_ * RATE_UNITS_PER_HERTZ) * (1.0 + retuning_)));
}

}  // namespace audio
