#pragma once
// The realtime host's sound: the register stream rendered on the machine thread, resampled for the
// device and put into the ring that the device's callback empties. The wall clock paces the machine, and
// the device plays by a clock of its own that is never quite the same; so that the ring neither runs dry
// nor overflows over hours, the feed follows the device: it retunes the resampler, by at most half a per
// cent, by how far the ring's fill is from its target. Nothing here waits.
#include <vector>

#include "audio/audio_options.h"
#include "audio/opl_renderer.h"
#include "audio/resampler.h"
#include "audio/sample_ring.h"

namespace audio {

// Marks for a device that asks for `device_frames` samples at a time: the ring keeps three and a half
// such requests (its latency), and holds eight.
RingMarks marks_for_device_buffer(size_t device_frames);

class RealtimeFeed final : public OplStream {
 public:
  // The most the device's rate is followed by: ±0.5 %, a few cents of pitch, where a sound card's clock
  // is off by a hundredth of that.
  static constexpr double MOST_RETUNING = 0.005;

  RealtimeFeed(const AudioOptions& options, int64_t device_rate, RingMarks marks);

  void opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override { renderer_.opl_write(time, reg, value); }
  void finish(pc::VirtualTime end) override { renderer_.finish(end); }

  // Renders the sound before `time` into the ring, dropping what does not fit, and retunes to the fill.
  void advance_to(pc::VirtualTime time);

  SampleRing& ring() { return ring_; }
  // How much faster than its nominal rate the device is taken to play, as a share (+0.001: 0.1 % faster).
  double retuning() const { return retuning_; }
  // The ring's fill averaged over about a second of retraces, in samples.
  double smoothed_fill() const { return smoothed_fill_; }

 private:
  class RingSink final : public SampleSink {
   public:
    RingSink(int64_t device_rate, SampleRing& ring);
    void add_samples(std::span<const float> samples) override;
    void retune(double retuning);

   private:
    int64_t device_rate_;
    Resampler resampler_;
    SampleRing& ring_;
    std::vector<float> resampled_;
  };

  RingMarks marks_;
  SampleRing ring_;
  RingSink sink_;
  OplRenderer renderer_;
  double smoothed_fill_;
  double integral_ = 0.0;
  double retuning_ = 0.0;
};

}  // namespace audio
