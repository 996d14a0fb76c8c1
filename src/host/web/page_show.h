// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The show as the page plays it: in real time against the page's clock, its picture on the canvas, its
// music resampled for the AudioContext, keys from the page, and the title naming the scene.
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "audio/opl_renderer.h"
#include "audio/realtime_feed.h"
#include "host/machine_pacer.h"
#include "host/scene_title.h"
#include "host/show_position.h"
#include "host/web/page_picture.h"
#include "pc/machine.h"

namespace host::web {

class PageShow final : public pc::MachineListener {
 public:
  // The longest the page goes without giving the browser its event loop back, when the machine is late.
  static constexpr WallClockPacer::Clock::duration MOST_BUSY = std::chrono::milliseconds(50);

  // While the page is hidden the show looks again this often whether it may go on.
  static constexpr int HIDDEN_POLL_MS = 100;

  // While the picture stays the same the machine may run this far ahead of the clock before the page
  // sleeps, so that a still picture costs one wake of the browser per lead instead of one per retrace.
  // Keys still reach the show at its next retrace, at most this late.
  static constexpr WallClockPacer::Clock::duration STILL_LEAD = std::chrono::milliseconds(100);

  // The AudioContext plays at device_rate and takes device_frames samples at a time. Its callbacks run on
  // the page's thread, between the show's retraces, so the ring keeps two blocks rather than the window
  // host's three and a half: one for the callback and one for the show's being late.
  PageShow(int64_t device_rate, size_t device_frames);

  // At each retrace the machine goes on while it is behind the clock (unless it has been busy too long)
  // or while the picture is unchanged and it is less than STILL_LEAD ahead. Otherwise the page sleeps
  // until the clock reaches the retrace, giving the browser its event loop back, and then hands the
  // retrace's picture to the page if it changed; the page draws it at once, or while the sound is on once
  // the retrace's music is heard.
  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    music_.write_register(time, reg, value);
  }
  void on_key_wait() override { waited_for_key_ = true; }
  void on_show_event(const pc::ShowEvent& event) override {
    position_.follow(event);
    title_.on_show_event(event);
  }

  // Until the sound is on, the ring is kept at its target by throwing the oldest samples away, so that
  // the sound starts from where the song is.
  void set_sound_on(bool on) { sound_on_ = on; }
  audio::SampleRing& ring() { return feed_.ring(); }

 private:
  bool changed(const pc::VgaHardware& vga) const;
  void present(uint64_t retrace_number, const pc::VgaHardware& vga);
  void keep_ring_at_target();
  void give_way(pc::VirtualTime now, bool picture_changed);
  void report(uint64_t retrace_number, const pc::VgaHardware& vga, bool picture_changed);

  audio::RingMarks marks_;
  audio::RealtimeFeed feed_;
  audio::OplRenderer music_;  // the page's one emulation of the chip, into the feed
  SceneTitle title_;
  ShowPosition position_;
  WallClockPacer pacer_;
  RgbaPicture picture_{};
  pc::Dac shown_dac_{};
  std::array<uint8_t, pc::SCREEN_BYTES> shown_pixels_{};
  bool shown_ = false;
  bool waited_for_key_ = false;
  bool sound_on_ = false;
  std::vector<float> discarded_;
  WallClockPacer::Clock::time_point last_yield_ = WallClockPacer::Clock::now();
};

}  // namespace host::web
