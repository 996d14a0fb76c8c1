// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The realtime host's sound: an SDL audio device playing the run's music (host/run_sound.h), which the
// machine thread renders and the feed resamples into a ring as it comes. The wall clock paces the
// machine, with sound or without; the feed follows the device's own clock (audio/realtime_feed.h).
#include <SDL.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

#include "audio/audio_options.h"
#include "audio/realtime_feed.h"
#include "host/run_sound.h"

namespace host {

class AudioOutput final : public SoundDevice {
 public:
  // Opens the default audio device, to be added to the run's sound (RunSound::add_device). Gives nothing
  // when the options ask for no sound, or when there is no device, which it then says once on standard
  // error: the show runs silently.
  static std::unique_ptr<AudioOutput> open(const audio::AudioOptions& options);
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  using Clock = std::chrono::steady_clock;

  void add_samples(std::span<const float> samples) override { feed_->add_samples(samples); }
  // The sound before `time` is in the ring: follows the device's clock and notes when it will be heard.
  void sound_until(pc::VirtualTime time) override;

  // When the sound of virtual time `time` reaches the listener, reckoned from the last sound_until: the
  // sound queued in the ring and in the device plays first. Nothing before the device has started. Any
  // thread.
  std::optional<Clock::time_point> heard_at(pc::VirtualTime time) const;

  // Says on standard error how often the device found the ring empty, if it ever did.
  void report_underruns() const;
  uint64_t underruns() const { return feed_->ring().underruns(); }
  // How much faster than its nominal rate the device is being followed; read on the machine thread or
  // once it has ended.
  double retuning() const { return feed_->retuning(); }

 private:
  // Throws std::runtime_error with SDL's reason when no device can be opened.
  AudioOutput();
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  int64_t device_rate_ = 0;
  Clock::duration device_delay_{};
  mutable std::mutex heard_mutex_;
  std::optional<std::pair<pc::VirtualTime, Clock::time_point>> ring_end_heard_;  // the last sound_until
  std::unique_ptr<audio::RealtimeFeed> feed_;  // made once the device's rate is known, before it plays
};

}  // namespace host
