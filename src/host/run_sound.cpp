// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/run_sound.h"

namespace host {

// Turns the machine's register writes into samples for the sinks. The renderer is given this
// object as its own sink, so what it renders comes back through add_samples. While there are no
// sinks, writes, retraces and finish do nothing.
RunSound::RunSound(const audio::AudioOptions& options)
    : renderer_(audio::make_opl2(options.playing_backend()), *this, options.volume()) {}

void RunSound::on_retrace(uint64_t retrace_number, const pc::VgaHardware&) {
  if (empty()) return;
  const auto time = static_cast<pc::VirtualTime>(retrace_number) * pc::UNITS_PER_RETRACE;
  renderer_.render_until(time);
  for (SoundDevice* device : devices_) device->sound_until(time);
}

void RunSound::on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  if (!empty()) renderer_.write_register(time, reg, value);
}

void RunSound::finish(pc::VirtualTime end) {
  if (!empty()) renderer_.finish(end);
}

void RunSound::add_samples(std::span<const float> samples) {
  for (audio::SampleSink* sink : sinks_) sink->add_samples(samples);
}

}  // namespace host
