// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mono 16-bit PCM WAV file, written as the samples come (aside, then renamed into place): memory stays
// flat however long the sound, and the header's lengths are filled in by finish().
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio/opl_stream.h"
#include "io/streamed_file.h"

namespace audio {

class WavWriter final : public SampleSink {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  WavWriter(std::filesystem::path path, uint32_t sample_rate);

  // The most samples a WAV file holds: its RIFF size field must still count them and the 36 bytes of
  // header after it.
  static constexpr uint64_t MAX_SAMPLES = (UINT32_MAX - 36) / 2;

  // Throws std::runtime_error naming the file when a write fails.
  void add_samples(std::span<const float> samples) override;
  // Throws std::runtime_error naming the file when it cannot be written or the sound is too long for
  // a WAV file; the file then does not appear.
  void finish();
  uint64_t bytes_written() const { return file_.size(); }

 private:
  io::StreamedFile file_;
  uint64_t samples_ = 0;
  std::vector<uint8_t> chunk_;
};

}  // namespace audio
