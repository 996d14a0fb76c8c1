#include "audio/realtime_feed.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "audio/opl_clock.h"

namespace audio {
namespace {

constexpr auto SHORTEST_WAIT = std::chrono::milliseconds(1);

}  // namespace

RingMarks marks_for_device_buffer(size_t device_frames) { return {2 * device_frames, 4 * device_frames}; }

RealtimeFeed::RealtimeFeed(const AudioOptions& options, int64_t device_rate, RingMarks marks)
    : device_rate_(device_rate),
      marks_(marks),
      ring_(2 * marks.high, marks.low),
      sink_(device_rate, ring_),
      renderer_(make_opl2(options.playing_backend()), sink_, options.volume()) {}

RealtimeFeed::RingSink::RingSink(int64_t device_rate, SampleRing& ring)
    : resampler_(OPL_SAMPLE_RATE, device_rate), ring_(ring) {}

void RealtimeFeed::RingSink::add_samples(std::span<const float> samples) {
  resampler_.process(samples, pending_);
  flush();
}

bool RealtimeFeed::RingSink::flush() {
  const size_t pushed = ring_.push(pending_);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pushed));
  return pending_.empty();
}

void RealtimeFeed::advance_to(pc::VirtualTime time, const std::function<bool()>& stopping) {
  renderer_.render_until(time);
  for (;;) {
    const bool all_in_ring = sink_.flush();
    const size_t fill = ring_.fill();
    if (all_in_ring && fill <= marks_.high) return;
    if (stopping()) return;
    // Sleep about as long as the device needs to play the ring down to the high mark.
    const size_t excess = fill > marks_.high ? fill - marks_.high : 0;
    const auto play_time = std::chrono::microseconds(static_cast<int64_t>(excess) * 1'000'000 / device_rate_);
    std::this_thread::sleep_for(std::max<std::chrono::microseconds>(play_time, SHORTEST_WAIT));
  }
}

}  // namespace audio
