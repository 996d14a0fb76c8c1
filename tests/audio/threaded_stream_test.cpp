// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/threaded_stream.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Stands in for the stream behind a ThreadedStream and keeps what arrives, so that the tests can
// compare it with what was sent. Its vectors have no lock, so the tests look at them only after
// finish has returned or thrown, or after the stream has been destroyed. One case delivers
// everything, one makes the target throw, and one leaves without finish.
struct Recording final : audio::OplStream {
  struct Write {
    pc::VirtualTime time;
    uint8_t reg;
    uint8_t value;
    bool operator==(const Write&) const = default;
  };
  std::vector<Write> writes;
  std::vector<pc::VirtualTime> finished;
  int throw_at = -1;  // the write with this number throws
  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    // The check comes before the push_back, so throw_at = 5000 keeps writes 0 to 4999; the default
    // -1 matches no count.
    if (static_cast<int>(writes.size()) == throw_at) throw std::runtime_error("the sound file cannot be written");
    writes.push_back({time, reg, value});
  }
  void finish(pc::VirtualTime end) override { finished.push_back(end); }
};

TEST(ThreadedStream, PassesEveryWriteOnInOrderAndFinishesTheTargetAfterThem) {
  // Far more writes than the queue holds, so that the show side waits for the thread now and then.
  Recording target;
  std::vector<Recording::Write> sent;
  {
    audio::ThreadedStream stream(target);
    for (int i = 0; i < 300'000; ++i) {
      // Register and value repeat after 65,536 writes; the time, i * 7, keeps each write distinct.
      sent.push_back({i * 7, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)});
      stream.write_register(sent.back().time, sent.back().reg, sent.back().value);
    }
    stream.finish(2'100'000);
  }
  EXPECT_EQ(target.writes, sent);
  EXPECT_EQ(target.finished, std::vector<pc::VirtualTime>{2'100'000});
}

TEST(ThreadedStream, AFailureOfTheTargetIsThrownByFinishAndTheTargetIsNotFinished) {
  Recording target;
  target.throw_at = 5000;
  audio::ThreadedStream stream(target);
  // An exception out of write_register would end the test here, so the failure has to wait for
  // finish.
  for (int i = 0; i < 100'000; ++i) stream.write_register(i, 1, 2);
  EXPECT_THROW(stream.finish(100'000), std::runtime_error);
  EXPECT_EQ(target.writes.size(), 5000u);
  EXPECT_TRUE(target.finished.empty());
}

TEST(ThreadedStream, LeavingWithoutFinishStopsTheThread) {
  Recording target;
  {
    audio::ThreadedStream stream(target);
    for (int i = 0; i < 5000; ++i) stream.write_register(i, 1, 2);
  }
  // Writes still queued may or may not arrive, so only an upper bound holds.
  EXPECT_LE(target.writes.size(), 5000u);
  EXPECT_TRUE(target.finished.empty());
}

}  // namespace
