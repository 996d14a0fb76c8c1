#include "host/sdl/audio_output.h"

#include <iostream>
#include <span>
#include <stdexcept>
#include <string>

#include "host/sdl/quiet_alsa.h"

namespace host {
namespace {

constexpr int DEVICE_RATE = 48'000;
// About 11 ms a request: what is heard lags the picture by about four and a half of them.
constexpr Uint16 DEVICE_FRAMES = 512;

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(const audio::AudioOptions& options) {
  if (options.silent()) return nullptr;
  try {
    return std::unique_ptr<AudioOutput>(new AudioOutput(options));
  } catch (const std::runtime_error& e) {
    std::cerr << "hdemo: no audio device (" << e.what() << "); the show runs without sound\n";
    return nullptr;
  }
}

AudioOutput::AudioOutput(const audio::AudioOptions& options) {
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
  feed_ = std::make_unique<audio::RealtimeFeed>(options, got.freq, audio::marks_for_device_buffer(got.samples));
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
