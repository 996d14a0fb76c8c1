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

class RunSound final : public pc::MachineListener, private audio::SampleSink {
 public:
  explicit RunSound(const audio::AudioOptions& options);

  // Samples reach the sinks in the order they were added. A sink that throws stops the others
  // receiving the same block only; the exception goes to the machine's caller.
  void add(audio::SampleSink& sink) { sinks_.push_back(&sink); }
  bool empty() const { return sinks_.empty(); }

  // The sound before each retrace is rendered at that retrace, before the listeners after this one see
  // its frame.
  void on_retrace(uint64_t retrace_number, const pc::VgaHardware& vga) override;
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  // Renders the sound up to `end`.
  void finish(pc::VirtualTime end);

 private:
  void add_samples(std::span<const float> samples) override;

  audio::OplRenderer renderer_;
  std::vector<audio::SampleSink*> sinks_;
};

}  // namespace host
