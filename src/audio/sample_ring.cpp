// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/sample_ring.h"

#include <algorithm>

namespace audio {

// A preroll above the capacity could never be reached and pop() would stay silent for good, hence
// the cap.
SampleRing::SampleRing(size_t capacity, size_t preroll)
    : buffer_(capacity + 1, 0.0f), preroll_(std::min(preroll, capacity)) {}

size_t SampleRing::fill() const {
  const size_t write = write_.load(std::memory_order_acquire);
  const size_t read = read_.load(std::memory_order_acquire);
  // Adding the size first keeps the unsigned difference from wrapping below zero: with 9 slots,
  // write 2 and read 7, the fill is (2 + 9 - 7) % 9 = 4.
  return (write + buffer_.size() - read) % buffer_.size();
}

size_t SampleRing::push(std::span<const float> samples) {
  const size_t write = write_.load(std::memory_order_relaxed);
  // Pairs with the release store in pop(): slots counted as free here have already been copied
  // out.
  const size_t read = read_.load(std::memory_order_acquire);
  const size_t free = capacity() - (write + buffer_.size() - read) % buffer_.size();
  const size_t count = std::min(free, samples.size());
  // The copy splits at the buffer's end: 5 samples from slot 7 of 9 go 2 to the end and 3 to the
  // start.
  const size_t first = std::min(count, buffer_.size() - write);
  std::copy_n(samples.begin(), first, buffer_.begin() + static_cast<std::ptrdiff_t>(write));
  std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first), count - first, buffer_.begin());
  // Stored after the copies, so that the consumer never sees an index ahead of its samples.
  write_.store((write + count) % buffer_.size(), std::memory_order_release);
  return count;
}

size_t SampleRing::pop(std::span<float> out) {
  const size_t read = read_.load(std::memory_order_relaxed);
  const size_t write = write_.load(std::memory_order_acquire);
  const size_t available = (write + buffer_.size() - read) % buffer_.size();
  if (!playing()) {
    // Silence before the start counts as no underrun; a preroll of 0 still waits for a first
    // sample.
    if (available < preroll_ || available == 0) {
      std::fill(out.begin(), out.end(), 0.0f);
      return 0;
    }
    // Never cleared again, so a ring that runs empty later resumes with whatever arrives, without
    // a new preroll.
    playing_.store(true, std::memory_order_release);
  }
  const size_t count = std::min(available, out.size());
  const size_t first = std::min(count, buffer_.size() - read);
  std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(read), first, out.begin());
  std::copy_n(buffer_.begin(), count - first, out.begin() + static_cast<std::ptrdiff_t>(first));
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
  read_.store((read + count) % buffer_.size(), std::memory_order_release);
  if (count < out.size()) underruns_.fetch_add(1, std::memory_order_relaxed);
  return count;
}

}  // namespace audio
