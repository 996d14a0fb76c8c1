// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/opl_renderer.h"

#include <algorithm>
#include <utility>

#include "audio/opl_clock.h"

namespace audio {
namespace {

constexpr int64_t BLOCK_SAMPLES = 1024;

}  // namespace

OplRenderer::OplRenderer(std::unique_ptr<OplChip> chip, SampleSink& sink, float volume)
    : chip_(std::move(chip)), sink_(sink), gain_(volume * HEADROOM_GAIN / 32768.0f) {
  // Both buffers hold one full block, the most that render_samples takes at a time.
  raw_.resize(BLOCK_SAMPLES);
  scaled_.resize(BLOCK_SAMPLES);
}

void OplRenderer::write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) {
  // Samples before the write must be generated while the chip still has its old register values.
  render_until(time);
  chip_->write(reg, value);
}

void OplRenderer::render_until(pc::VirtualTime time) {
  const int64_t target = first_sample_at_or_after(time, OPL_SAMPLE_RATE);
  // A time already rendered up to adds nothing, so writes with equal stamps reach the chip back to
  // back, with no sample between them.
  if (target > next_sample_) render_samples(target - next_sample_);
}

void OplRenderer::render_samples(int64_t count) {
  while (count > 0) {
    // 2500 samples go out as blocks of 1024, 1024 and 452.
    const auto block = static_cast<size_t>(std::min(count, BLOCK_SAMPLES));
    chip_->generate(std::span(raw_).first(block));
    for (size_t i = 0; i < block; ++i) scaled_[i] = static_cast<float>(raw_[i]) * gain_;
    sink_.add_samples(std::span<const float>(scaled_).first(block));
    next_sample_ += static_cast<int64_t>(block);
    count -= static_cast<int64_t>(block);
  }
}

}  // namespace audio
