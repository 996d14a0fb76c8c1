#pragma once
// The ring between the machine thread, which renders the music, and the audio device's callback, which
// plays it: one producer and one consumer, no locks. The producer keeps the fill between a low and a
// high mark; a callback that finds fewer samples than it needs plays silence for the rest and counts an
// underrun (only once the first samples have arrived, so the start of the run does not count).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

struct RingMarks {
  size_t low;   // below this the producer renders without waiting
  size_t high;  // above this the producer waits for the device
};

class SampleRing {
 public:
  explicit SampleRing(size_t capacity);

  // Producer: stores as many samples as fit and returns how many that was.
  size_t push(std::span<const float> samples);
  // Consumer: fills `out`, with silence past the samples there were, and returns how many were real.
  size_t pop(std::span<float> out);

  size_t fill() const;
  size_t capacity() const { return buffer_.size() - 1; }
  uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  std::vector<float> buffer_;  // one slot stays free, so that full and empty differ
  std::atomic<size_t> write_{0};
  std::atomic<size_t> read_{0};
  std::atomic<bool> started_{false};
  std::atomic<uint64_t> underruns_{0};
};

}  // namespace audio
