// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What holds the machine thread back against real time in the realtime host: the wall clock, with sound
// or without, so that the show keeps the wall clock's time however the sound device's clock is off.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "pc/machine.h"

namespace host {

// Keeps virtual time from running ahead of the wall clock by more than a lead. When the machine falls
// far behind (the process was stopped, the computer was busy), it goes on from where it is instead of
// rushing to catch up.
class WallClockPacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration MAX_LAG = std::chrono::milliseconds(250);

  explicit WallClockPacer(pc::VirtualTime lead = 0) : lead_(lead) {}

  // Called on the machine thread at every retrace start with the virtual time; blocks while the machine
  // is too far ahead.
  void pace(pc::VirtualTime now);
  // From now on every pace() returns at once, a blocked one included: the run is ending. Any thread.
  void release();

  // The wall time until which the machine at virtual time `now` must wait, seen at wall time `wall`;
  // nothing when it may go on at once. The first call ties virtual time to the wall clock.
  std::optional<Clock::time_point> hold_until(pc::VirtualTime now, Clock::time_point wall);

 private:
  pc::VirtualTime lead_;
  std::optional<Clock::time_point> origin_;  // the wall time of virtual time 0
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
};

// Hands every retrace start of the machine to a pacer.
class PacingListener : public pc::MachineListener {
 public:
  explicit PacingListener(WallClockPacer& pacer) : pacer_(pacer) {}
  void on_retrace(uint64_t retrace_number, const pc::VgaHardware&) override {
    pacer_.pace(static_cast<pc::VirtualTime>(retrace_number) * pc::UNITS_PER_RETRACE);
  }

 private:
  WallClockPacer& pacer_;
};

}  // namespace host
