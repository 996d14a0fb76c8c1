// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a stream of register writes on an OPL2 back end at the chip's own rate: each write is applied
// exactly before the first sample that starts at or after its time stamp, and the samples go to a sink.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/opl_chip.h"
#include "audio/opl_stream.h"

namespace audio {

// Every back end's nine full-level carriers together stay below 16-bit full scale at volume 1.
inline constexpr float HEADROOM_GAIN = 0.875f;

class OplRenderer final : public OplStream {
 public:
  // `volume` scales the matched level; 0 renders silence (the chip still runs).
  OplRenderer(std::unique_ptr<OplChip> chip, SampleSink& sink, float volume = 1.0f);

  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override;
  void finish(pc::VirtualTime end) override { render_until(end); }
  // Renders every sample that starts before `time`.
  void render_until(pc::VirtualTime time);
  int64_t samples_rendered() const { return next_sample_; }

 private:
  void render_samples(int64_t count);

  std::unique_ptr<OplChip> chip_;
  SampleSink& sink_;
  float gain_;
  int64_t next_sample_ = 0;
  std::vector<int32_t> raw_;
  std::vector<float> scaled_;
};

}  // namespace audio
