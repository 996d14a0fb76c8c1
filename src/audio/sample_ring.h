// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ring between the machine thread, which renders the music, and the audio device's callback, which
// plays it: one producer and one consumer, no locks. The consumer plays silence until the ring has once
// held `preroll` samples, so that playing starts with a cushion; from then on a callback that finds
// fewer samples than it needs plays silence for the rest and counts an underrun.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

struct RingMarks {
  size_t target;    // the fill the producer keeps; the ring starts playing once it holds this much
  size_t capacity;  // what it holds at most; the producer drops what does not fit
};

class SampleRing {
 public:
  SampleRing(size_t capacity, size_t preroll);

  // Producer: stores as many samples as fit and returns how many that was.
  size_t push(std::span<const float> samples);
  // Consumer: fills `out`, with silence past the samples there were, and returns how many were real.
  size_t pop(std::span<float> out);

  size_t fill() const;
  // The preroll has been reached: the consumer plays what it finds.
  bool playing() const { return playing_.load(std::memory_order_acquire); }
  size_t capacity() const { return buffer_.size() - 1; }
  uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  std::vector<float> buffer_;  // one slot stays free, so that full and empty differ
  size_t preroll_;
  std::atomic<size_t> write_{0};
  std::atomic<size_t> read_{0};
  std::atomic<bool> playing_{false};
  std::atomic<uint64_t> underruns_{0};
};

}  // namespace audio
