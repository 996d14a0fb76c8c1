// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/audio_output.h"

#include <iostream>
#include <span>
#include <stdexcept>
#include <string>

#include "host/sdl/quiet_alsa.h"

namespace host {
namespace {

constexpr int DEVICE_RATE = 48'000;
// About 11 ms a request. The sound reaches the listener some four of them after it is rendered
// (heard_at): the ring keeps three and a half, and the device's buffer, filled a request at a time and
// played out between, holds half a request on the average.
constexpr Uint16 DEVICE_FRAMES = 512;

AudioOutput::Clock::duration samples_at(double samples, int64_t rate) {
  return std::chrono::duration_cast<AudioOutput::Clock::duration>(
      std::chrono::duration<double>(samples / double(rate)));
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(const audio::AudioOptions& options) {
  if (options.silent()) return nullptr;
  try {
    return std::unique_ptr<AudioOutput>(new AudioOutput());
  } catch (const std::runtime_error& e) {
    std::cerr << "hdemo: no audio device (" << e.what() << "); the show runs without sound\n";
    return nullptr;
  }
}

AudioOutput::AudioOutput() {
  quiet_alsa_messages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_AudioSpec wanted = {};
  wanted.freq = DEVICE_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = DEVICE_FRAMES;
  wanted.callback = &AudioOutput::fill;
  wanted.userdata = this;
  SDL_AudioSpec got = {};
  // SDL converts sample format and channels itself; the rate is resampled here, band-limited.
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(reason);
  }
  device_rate_ = got.freq;
  device_delay_ = samples_at(got.samples / 2.0, got.freq);
  feed_ = std::make_unique<audio::RealtimeFeed>(got.freq, audio::marks_for_device_buffer(got.samples));
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::sound_until(pc::VirtualTime time) {
  feed_->follow_device();
  if (!feed_->ring().playing()) return;
  // The fill averaged over a second, not as it stands: the device takes its samples a block at a time,
  // so the fill of the moment swings by a block, while what the ring and the device hold together does not.
  const Clock::time_point heard = Clock::now() + samples_at(feed_->smoothed_fill(), device_rate_) + device_delay_;
  std::lock_guard<std::mutex> lock(heard_mutex_);
  ring_end_heard_.emplace(time, heard);
}

std::optional<AudioOutput::Clock::time_point> AudioOutput::heard_at(pc::VirtualTime time) const {
  std::lock_guard<std::mutex> lock(heard_mutex_);
  if (!ring_end_heard_) return std::nullopt;
  const auto [end, heard] = *ring_end_heard_;
  return heard - std::chrono::duration_cast<Clock::duration>(
                     std::chrono::duration<double>(double(end - time) / double(pc::UNITS_PER_SECOND)));
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  output->feed_->ring().pop(std::span(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

void AudioOutput::report_underruns() const {
  if (const uint64_t underruns = feed_->ring().underruns()) {
    std::cerr << "hdemo: the sound ran dry " << underruns << (underruns == 1 ? " time" : " times")
              << " (audio underruns): the machine could not keep up\n";
  }
}

}  // namespace host
