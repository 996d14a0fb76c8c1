// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/machine_pacer.h"

namespace host {
namespace {

WallClockPacer::Clock::duration wall_duration(pc::VirtualTime units) {
  return std::chrono::duration_cast<WallClockPacer::Clock::duration>(
      std::chrono::duration<double>(pc::seconds_from_units(units)));
}

}  // namespace

std::optional<WallClockPacer::Clock::time_point> WallClockPacer::hold_until(pc::VirtualTime now,
                                                                            Clock::time_point wall) {
  // The first call only sets the origin and never waits.
  if (!origin_) {
    origin_ = wall - wall_duration(now);
    return std::nullopt;
  }
  Clock::time_point due = *origin_ + wall_duration(now - lead_);
  // At 300 ms late the origin moves on by 300 ms and the delay is forgotten; at 200 ms it stays,
  // and the machine catches up by not waiting.
  if (wall - due > MAX_LAG) {
    *origin_ += wall - due;
    return std::nullopt;
  }
  if (due > wall) return due;
  return std::nullopt;
}

void WallClockPacer::pace(pc::VirtualTime now) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (released_) return;
  std::optional<Clock::time_point> until = hold_until(now, Clock::now());
  // The wait gives up mutex_, which lets release() set released_ and wake it before the time is
  // up.
  if (until) wake_.wait_until(lock, *until, [this] { return released_; });
}

void WallClockPacer::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
  }
  wake_.notify_all();
}

}  // namespace host
