// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders a register stream into a WAV file at the chip's own rate, 49,716 Hz, without resampling. The
// rendering runs on a thread of its own, beside the show.
#include <filesystem>

#include "audio/audio_options.h"
#include "audio/opl_renderer.h"
#include "audio/threaded_stream.h"
#include "audio/wav_writer.h"

namespace audio {

class WavRecording final : public OplFile {
 public:
  WavRecording(std::filesystem::path path, const AudioOptions& options);

  void write_register(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    rendering_.write_register(time, reg, value);
  }
  // Renders up to `end` and writes the file; throws std::runtime_error naming it on failure.
  void finish(pc::VirtualTime end) override;
  uint64_t bytes_written() const override { return wav_.bytes_written(); }

 private:
  WavWriter wav_;
  OplRenderer renderer_;
  ThreadedStream rendering_{renderer_};  // last, so that its thread stops before the renderer goes
};

}  // namespace audio
