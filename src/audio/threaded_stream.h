// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Passes a register stream on to another stream on a thread of its own, so that rendering the music
// runs beside the show instead of inside it. The writes reach the other stream in the same order and with
// the same time stamps, so that what it makes is the same as without the thread. They travel in batches
// through a bounded queue: a show that runs ahead of the renderer waits for it.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/opl_stream.h"

namespace audio {

class ThreadedStream final : public OplStream {
 public:
  explicit ThreadedStream(OplStream& target);
  ThreadedStream(const ThreadedStream&) = delete;
  ThreadedStream& operator=(const ThreadedStream&) = delete;
  // Stops the thread once it has passed on what it was sent; without finish, the writes of the batch
  // still being filled are dropped and the target is not finished.
  ~ThreadedStream() override;

  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Passes every write on, waits for the thread, then finishes the target on the calling thread. An
  // exception the target threw on the thread is thrown here.
  void finish(pc::VirtualTime end) override;

 private:
  struct Write {
    pc::VirtualTime time;
    uint8_t reg;
    uint8_t value;
  };
  using Batch = std::vector<Write>;

  void send(Batch batch);
  void stop_thread();
  void run();

  OplStream& target_;
  Batch filling_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> queue_;
  bool closing_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace audio
