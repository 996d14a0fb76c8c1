// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The realtime host's sound: the chip's samples resampled for the device and put into the ring that the
// device's callback empties. The wall clock paces the machine, and the device plays by a clock of its
// own that is never quite the same; so that the ring neither runs dry nor overflows over hours, the feed
// follows the device: it retunes the resampler, by at most half a per cent, by how far the ring's fill is
// from its target. Nothing here waits. The feed renders nothing itself: it takes the samples of the
// run's one emulation of the chip, the same samples every other output gets.
#include <span>
#include <vector>

#include "audio/opl_stream.h"
#include "audio/resampler.h"
#include "audio/sample_ring.h"

namespace audio {

// Marks for a device that asks for `device_frames` samples at a time: the ring keeps three and a half
// such requests (its latency), and holds eight.
RingMarks marks_for_device_buffer(size_t device_frames);

class RealtimeFeed final : public SampleSink {
 public:
  // The most the device's rate is followed by: ±0.5 %, a few cents of pitch, where a sound card's clock
  // is off by a hundredth of that.
  static constexpr double MOST_RETUNING = 0.005;

  RealtimeFeed(int64_t device_rate, RingMarks marks);

  // Resamples the chip's samples, at OPL_SAMPLE_RATE, into the ring, dropping what does not fit.
  void add_samples(std::span<const float> samples) override;
  // Retunes to the ring's fill; called once a retrace, when the sound up to it is in.
  void follow_device();

  SampleRing& ring() { return ring_; }
  // How much faster than its nominal rate the device is taken to play, as a share (+0.001: 0.1 % faster).
  double retuning() const { return retuning_; }
  // The ring's fill averaged over about a second of retraces, in samples.
  double smoothed_fill() const { return smoothed_fill_; }

 private:
  int64_t device_rate_;
  RingMarks marks_;
  SampleRing ring_;
  Resampler resampler_;
  std::vector<float> resampled_;
  double smoothed_fill_;
  double integral_ = 0.0;
  double retuning_ = 0.0;
};

}  // namespace audio
