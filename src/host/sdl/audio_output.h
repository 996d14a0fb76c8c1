#pragma once
// The realtime host's sound: an SDL audio device playing the music that the machine thread renders into
// a ring. It paces the machine as well: with sound, the ring's fill holds the machine back, not the wall
// clock, so that picture and sound stay together and the ring neither overflows nor runs dry.
#include <SDL.h>

#include <atomic>
#include <memory>

#include "audio/audio_options.h"
#include "audio/realtime_feed.h"
#include "host/machine_pacer.h"

namespace host {

class AudioOutput final : public MachinePacer, public pc::MachineListener {
 public:
  // Opens the default audio device. Gives nothing when the options ask for no sound, or when there is
  // no device, which it then says once on standard error: the show runs silently.
  static std::unique_ptr<AudioOutput> open(const audio::AudioOptions& options);
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void pace(pc::VirtualTime now) override;
  void release() override;
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override { feed_->opl_write(time, reg, value); }

  // Says on standard error how often the device found the ring empty, if it ever did.
  void report_underruns() const;
  uint64_t underruns() const { return feed_->ring().underruns(); }

 private:
  // Throws std::runtime_error with SDL's reason when no device can be opened.
  explicit AudioOutput(const audio::AudioOptions& options);
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<audio::RealtimeFeed> feed_;  // made once the device's rate is known, before it plays
  std::atomic<bool> released_{false};
};

}  // namespace host
