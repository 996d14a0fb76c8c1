#pragma once
// The realtime host's sound: the register stream rendered on the machine thread, resampled for the
// device and put into the ring that the device's callback empties. The feed also paces the machine:
// whenever the ring holds more than its high mark, advance_to waits for the device to play it down, so
// virtual time stays ahead of the sound by no more than the ring's latency.
#include <functional>
#include <vector>

#include "audio/audio_options.h"
#include "audio/opl_renderer.h"
#include "audio/resampler.h"
#include "audio/sample_ring.h"

namespace audio {

// Marks for a device that asks for `device_frames` samples at a time: the ring starts playing once two
// such requests are buffered (its preroll), and the machine waits while more than four are.
RingMarks marks_for_device_buffer(size_t device_frames);

class RealtimeFeed final : public OplStream {
 public:
  RealtimeFeed(const AudioOptions& options, int64_t device_rate, RingMarks marks);

  void opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override { renderer_.opl_write(time, reg, value); }
  void finish(pc::VirtualTime end) override { renderer_.finish(end); }

  // Renders the sound before `time` into the ring, then waits while the ring is above its high mark or
  // still has no room for all of it; returns early once `stopping` says so.
  void advance_to(pc::VirtualTime time, const std::function<bool()>& stopping);

  SampleRing& ring() { return ring_; }

 private:
  class RingSink final : public SampleSink {
   public:
    RingSink(int64_t device_rate, SampleRing& ring);
    void add_samples(std::span<const float> samples) override;
    // Moves what was held back into the ring; true when nothing is left over.
    bool flush();

   private:
    Resampler resampler_;
    SampleRing& ring_;
    std::vector<float> pending_;
  };

  int64_t device_rate_;
  RingMarks marks_;
  SampleRing ring_;
  RingSink sink_;
  OplRenderer renderer_;
};

}  // namespace audio
