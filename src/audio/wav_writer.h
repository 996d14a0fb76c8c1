#pragma once
// A mono 16-bit PCM WAV file. The samples are kept until finish(), which writes the file whole (aside,
// then renamed into place), since the header needs the final length.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "audio/opl_stream.h"

namespace audio {

class WavWriter final : public SampleSink {
 public:
  WavWriter(std::filesystem::path path, uint32_t sample_rate);

  void add_samples(std::span<const float> samples) override;
  // Throws std::runtime_error naming the file when it cannot be written.
  void finish();

 private:
  std::filesystem::path path_;
  uint32_t sample_rate_;
  std::vector<int16_t> pcm_;
};

}  // namespace audio
