// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a 16-bit PCM WAV file into floats (1.0 = full scale), averaging the channels of a stereo one.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace audio_test {

// Holds what read_wav gathers while it walks the chunks of a file loaded whole into memory.
// Samples are converted with the channel count already found, so the format chunk has to come
// before the data. A file that cannot be opened reads as empty and gives nullopt.
struct WavSound {
  uint32_t sample_rate = 0;
  uint16_t channels = 0;
  std::vector<float> samples;
};

inline std::optional<WavSound> read_wav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24; };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF") return std::nullopt;
  WavSound sound;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    // A size that runs past the end of the file is cut to the bytes present.
    const size_t size = std::min<size_t>(u32(at + 4), b.size() - at - 8);
    if (id == "fmt " && size >= 16) {
      // Offsets include the 8-byte chunk header.
      sound.channels = u16(at + 10);
      sound.sample_rate = u32(at + 12);
    } else if (id == "data" && sound.channels > 0) {
      // A partial frame at the end is left out: 10 bytes of stereo give 2 samples.
      for (size_t i = at + 8; i + 2 * sound.channels <= at + 8 + size; i += 2 * sound.channels) {
        float sum = 0.0f;
        for (size_t c = 0; c < sound.channels; ++c) sum += static_cast<float>(static_cast<int16_t>(u16(i + 2 * c)));
        sound.samples.push_back(sum / static_cast<float>(sound.channels) / 32768.0f);
      }
    }
    // Chunks are padded to even length: 5 bytes advance by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return sound;
}

}  // namespace audio_test
