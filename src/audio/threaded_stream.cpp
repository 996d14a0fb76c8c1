// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/threaded_stream.h"

#include <utility>

namespace audio {
namespace {

// A batch is a few milliseconds of music at the show's busiest; the queue holds a few seconds of it.
constexpr std::size_t BATCH_WRITES = 1024;
constexpr std::size_t QUEUED_BATCHES = 64;

}  // namespace

ThreadedStream::ThreadedStream(OplStream& target) : target_(target), thread_([this] { run(); }) {
  filling_.reserve(BATCH_WRITES);
}

ThreadedStream::~ThreadedStream() { stop_thread(); }

void ThreadedStream::write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  filling_.push_back({time, reg, value});
  if (filling_.size() < BATCH_WRITES) return;
  send(std::exchange(filling_, Batch{}));
  filling_.reserve(BATCH_WRITES);
}

void ThreadedStream::send(Batch batch) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.size() < QUEUED_BATCHES || failure_; });
  queue_.push_back(std::move(batch));
  changed_.notify_all();
}

void ThreadedStream::finish(pc::VirtualTime end) {
  if (!filling_.empty()) send(std::exchange(filling_, Batch{}));
  stop_thread();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  target_.finish(end);
}

void ThreadedStream::stop_thread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

// Passes batches on until the stream closes and the queue is empty; after a failure, only drains.
void ThreadedStream::run() {
  for (;;) {
    Batch batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
      if (queue_.empty()) return;
      batch = std::move(queue_.front());
      queue_.pop_front();
      changed_.notify_all();
      if (failure_) continue;
    }
    try {
      for (const Write& w : batch) target_.write_register(w.time, w.reg, w.value);
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      changed_.notify_all();
    }
  }
}

}  // namespace audio
