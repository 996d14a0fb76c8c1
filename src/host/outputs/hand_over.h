// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work handed from the machine thread to a thread that writes it out (frame files, the video pipe), so
// that the show never waits on a disk or on ffmpeg unless a queue of `capacity` items is full. Emptied
// items come back for reuse: a long run allocates nothing after its first items, and memory stays flat.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

template <typename Item>
class HandOver {
 public:
  explicit HandOver(std::size_t capacity) : capacity_(capacity) {}

  // An item to fill: one given back earlier, or a new one.
  std::unique_ptr<Item> empty_item() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return std::make_unique<Item>();
    std::unique_ptr<Item> item = std::move(spare_.back());
    spare_.pop_back();
    return item;
  }
  // Queues a filled item, waiting while the queue is full; false (the item dropped) once stopped.
  bool put(std::unique_ptr<Item> item) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < capacity_ || stopped_; });
    if (stopped_) return false;
    waiting_.push_back(std::move(item));
    changed_.notify_all();
    return true;
  }
  // For the writing thread: the next item, waiting for one; nothing once closed and drained, or stopped.
  std::unique_ptr<Item> next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_.empty() || closed_ || stopped_; });
    if (stopped_ || waiting_.empty()) return nullptr;
    std::unique_ptr<Item> item = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    return item;
  }
  // For the writing thread: the item is written; it goes back for reuse.
  void done(std::unique_ptr<Item> item) {
    std::lock_guard<std::mutex> lock(mutex_);
    busy_ = false;
    spare_.push_back(std::move(item));
    changed_.notify_all();
  }
  // Returns once every item put has been written, or the hand-over was stopped.
  void wait_until_written() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return (waiting_.empty() && !busy_) || stopped_; });
  }
  // No more items: next() returns nothing once the queue is drained.
  void close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  // Writing failed: what waits is dropped, and put() refuses from now on.
  void stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    busy_ = false;
    waiting_.clear();
    changed_.notify_all();
  }

 private:
  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Item>> waiting_;
  std::vector<std::unique_ptr<Item>> spare_;
  bool busy_ = false;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace host
