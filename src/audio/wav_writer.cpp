#include "audio/wav_writer.h"

#include <stdexcept>
#include <utility>

#include "audio/little_endian.h"
#include "audio/pcm16.h"
#include "io/atomic_file.h"

namespace audio {
namespace {

// The bytes of a complete WAV file of these samples.
std::vector<uint8_t> wav_file_bytes(const std::vector<int16_t>& pcm, uint32_t sample_rate) {
  constexpr uint16_t CHANNELS = 1;
  constexpr uint16_t BYTES_PER_SAMPLE = 2;
  const auto data_bytes = static_cast<uint32_t>(pcm.size() * BYTES_PER_SAMPLE);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  append_text(out, "RIFF");
  append_u32(out, 36 + data_bytes);
  append_text(out, "WAVE");
  append_text(out, "fmt ");
  append_u32(out, 16);
  append_u16(out, 1);  // PCM
  append_u16(out, CHANNELS);
  append_u32(out, sample_rate);
  append_u32(out, sample_rate * CHANNELS * BYTES_PER_SAMPLE);
  append_u16(out, CHANNELS * BYTES_PER_SAMPLE);
  append_u16(out, 8 * BYTES_PER_SAMPLE);
  append_text(out, "data");
  append_u32(out, data_bytes);
  for (int16_t sample : pcm) append_u16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path path, uint32_t sample_rate)
    : path_(std::move(path)), sample_rate_(sample_rate) {}

void WavWriter::add_samples(std::span<const float> samples) {
  for (float sample : samples) pcm_.push_back(to_pcm16(sample));
}

void WavWriter::finish() {
  constexpr size_t MAX_DATA_BYTES = UINT32_MAX - 36;  // the RIFF size field must still hold the total
  if (pcm_.size() > MAX_DATA_BYTES / 2) {
    throw std::runtime_error(path_.string() + ": the sound is too long for a WAV file (4 GiB at most).");
  }
  io::write_file_atomically(path_, wav_file_bytes(pcm_, sample_rate_));
}

}  // namespace audio
