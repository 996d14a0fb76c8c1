#pragma once
// The realtime host's sound: an SDL audio device playing the music that the machine thread renders into
// a ring at every retrace. The wall clock paces the machine, with sound or without; the feed follows the
// device's own clock (audio/realtime_feed.h).
#include <SDL.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "audio/audio_options.h"
#include "audio/realtime_feed.h"
#include "pc/machine.h"

namespace host {

class AudioOutput final : public pc::MachineListener {
 public:
  // Opens the default audio device. Gives nothing when the options ask for no sound, or when there is
  // no device, which it then says once on standard error: the show runs silently.
  static std::unique_ptr<AudioOutput> open(const audio::AudioOptions& options);
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  using Clock = std::chrono::steady_clock;

  // Renders the sound before `time` for the device.
  void advance_to(pc::VirtualTime time);
  void on_retrace(uint64_t retrace_number, const pc::VgaHardware&) override {
    advance_to(static_cast<pc::VirtualTime>(retrace_number) * pc::UNITS_PER_RETRACE);
  }
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override { feed_->opl_write(time, reg, value); }

  // When the sound of virtual time `time` reaches the listener, reckoned from the last advance: the sound
  // queued in the ring and in the device plays first. Nothing before the device has started. Any thread.
  std::optional<Clock::time_point> heard_at(pc::VirtualTime time) const;

  // Says on standard error how often the device found the ring empty, if it ever did.
  void report_underruns() const;
  uint64_t underruns() const { return feed_->ring().underruns(); }
  // How much faster than its nominal rate the device is being followed; read on the machine thread or
  // once it has ended.
  double retuning() const { return feed_->retuning(); }

 private:
  // Throws std::runtime_error with SDL's reason when no device can be opened.
  explicit AudioOutput(const audio::AudioOptions& options);
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  int64_t device_rate_ = 0;
  Clock::duration device_delay_{};
  mutable std::mutex heard_mutex_;
  std::optional<std::pair<pc::VirtualTime, Clock::time_point>> ring_end_heard_;  // the last advance
  std::unique_ptr<audio::RealtimeFeed> feed_;  // made once the device's rate is known, before it plays
};

}  // namespace host
