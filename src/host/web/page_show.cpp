// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_show.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/web/page_bridge.h"

namespace host::web {

// The members are built in the order the class declares them, which matters here: feed_ takes
// marks_, and music_ renders into feed_.
PageShow::PageShow(int64_t device_rate, size_t device_frames)
    : marks_{2 * device_frames, 8 * device_frames},
      feed_(device_rate, marks_),
      music_(audio::make_opl2(audio::OplBackend::nuked), feed_),
      title_([this] { hdemo_page_title(title_.title().c_str()); }) {
  hdemo_page_title(title_.title().c_str());
}

void PageShow::on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) {
  const pc::VirtualTime now = static_cast<pc::VirtualTime>(retrace_number) * pc::UNITS_PER_RETRACE;
  // Music is brought up to this retrace before any sleep below, so the ring is filled for the
  // callbacks that run meanwhile.
  music_.render_until(now);
  feed_.follow_device();
  if (!sound_on_) keep_ring_at_target();
  if (hdemo_page_hidden()) {
    // Reported before the wait, so the page already has the latest picture while it is hidden.
    report(retrace_number, vga, changed(vga));
    // When shown again the pacer finds itself far behind and goes on from here, without catching up.
    while (hdemo_page_hidden()) emscripten_sleep(HIDDEN_POLL_MS);
    return;
  }
  // Compared once, before present() overwrites the copy it is compared with; both the sleep and
  // the report depend on the answer.
  const bool picture_changed = changed(vga);
  give_way(now, picture_changed);
  report(retrace_number, vga, picture_changed);
}

namespace {

// Display memory against the copy last shown, eight bytes at a time: this runs at every retrace, and
// byte by byte it was a tenth of the page's own work.
bool same_screen(const uint8_t* shown, const uint8_t* now) {
  static_assert(pc::SCREEN_BYTES % sizeof(uint64_t) == 0);
  for (size_t i = 0; i < static_cast<size_t>(pc::SCREEN_BYTES); i += sizeof(uint64_t)) {
    uint64_t a, b;
    // memcpy reads eight bytes without asking for alignment.
    std::memcpy(&a, shown + i, sizeof a);
    std::memcpy(&b, now + i, sizeof b);
    if (a != b) return false;
  }
  return true;
}

}  // namespace

bool PageShow::changed(const pc::VgaHardware& vga) const {
  // Until something was shown the copies are only zeros, so shown_ makes the first picture count
  // as changed even if it is black.
  return !shown_ || shown_dac_ != vga.dac() || !same_screen(shown_pixels_.data(), vga.memory());
}

void PageShow::present(uint64_t retrace_number, const pc::VgaHardware& vga) {
  shown_ = true;
  shown_dac_ = vga.dac();
  std::copy_n(vga.memory(), pc::SCREEN_BYTES, shown_pixels_.begin());
  picture_from_vga(vga, picture_);
  hdemo_page_present(picture_.data(), static_cast<double>(retrace_number));
}

void PageShow::report(uint64_t retrace_number, const pc::VgaHardware& vga, bool picture_changed) {
  if (picture_changed) present(retrace_number, vga);
  hdemo_page_progress(static_cast<double>(retrace_number), position_.step, waited_for_key_ ? 1 : 0);
  // Cleared only after the report, so a key wait is told to the page once.
  waited_for_key_ = false;
}

void PageShow::keep_ring_at_target() {
  audio::SampleRing& ring = feed_.ring();
  const size_t fill = ring.fill();
  // This return also keeps the subtraction below from wrapping. With a target of 2048 and 3000
  // samples waiting, the oldest 952 are dropped.
  if (fill <= marks_.target) return;
  discarded_.resize(fill - marks_.target);
  ring.pop(discarded_);
}

void PageShow::give_way(pc::VirtualTime now, bool picture_changed) {
  using Clock = WallClockPacer::Clock;
  const Clock::time_point wall = Clock::now();
  const std::optional<Clock::time_point> until = pacer_.hold_until(now, wall);
  // With a time to hold until, a changed picture sleeps at once and a still one only when over 100
  // ms ahead. Without one, it sleeps once 50 ms have passed since the last yield.
  const bool sleep = until ? picture_changed || *until - wall > STILL_LEAD : wall - last_yield_ >= MOST_BUSY;
  if (!sleep) return;
  const double ms = until ? std::chrono::duration<double, std::milli>(*until - wall).count() : 0.0;
  // Rounded up, so 3.2 ms sleeps 4 and does not wake early. A sleep of 0 still lets the browser's
  // events run.
  emscripten_sleep(static_cast<unsigned>(std::ceil(ms)));
  last_yield_ = Clock::now();
}

}  // namespace host::web
