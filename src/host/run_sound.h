// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music of a run, emulated once: one chip, on the machine thread, whose samples go to every output
// that wants sound (the WAV file, the video, the device). The emulators of libadplug keep state that
// their instances share, so two of them in one process, on two threads, corrupt each other; and one
// emulation makes every output hear exactly the same samples.
#include <vector>

#include "audio/audio_options.h"
#include "audio/opl_renderer.h"
#include "pc/machine.h"

namespace host {

// What plays the sound as it is made (the audio device): it takes the samples, and is told at each
// retrace, once the sound up to the retrace is in, so that it can measure what it holds.
class SoundDevice : public audio::SampleSink {
 public:
  virtual void sound_until(pc::VirtualTime time) = 0;
};

class RunSound final : public pc::MachineListener, private audio::SampleSink {
 public:
  explicit RunSound(const audio::AudioOptions& options);

  // Samples reach the sinks in the order they were added. A sink that throws stops the others
  // receiving the same block only; the exception goes to the machine's caller.
  void add(audio::SampleSink& sink) { sinks_.push_back(&sink); }
  void add_device(SoundDevice& device) {
    add(device);
    devices_.push_back(&device);
  }
  bool empty() const { return sinks_.empty(); }

  // The sound before each retrace is rendered at that retrace, before the listeners after this one see
  // its frame; then the devices are told.
  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Renders the sound up to `end`.
  void finish(pc::VirtualTime end);

 private:
  void add_samples(std::span<const float> samples) override;

  audio::OplRenderer renderer_;
  std::vector<audio::SampleSink*> sinks_;
  std::vector<SoundDevice*> devices_;
};

}  // namespace host
