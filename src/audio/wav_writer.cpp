// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/wav_writer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "audio/header_fields.h"
#include "audio/pcm16.h"

namespace audio {
namespace {

constexpr uint16_t CHANNELS = 1;
constexpr uint16_t BYTES_PER_SAMPLE = 2;
constexpr size_t RIFF_SIZE_FIELD = 4;
constexpr size_t DATA_SIZE_FIELD = 40;
static_assert(WavWriter::MAX_SAMPLES == (UINT32_MAX - 36) / BYTES_PER_SAMPLE);

// The header of a WAV file with `data_bytes` bytes of samples.
std::vector<uint8_t> wav_header(uint32_t sample_rate, uint32_t data_bytes) {
  std::vector<uint8_t> out;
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
  return out;
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path path, uint32_t sample_rate) : file_(std::move(path)) {
  // Lengths not yet known are the largest, as for a stream: a target that cannot seek (a pipe) keeps
  // them, and its reader plays on to the end.
  file_.append(wav_header(sample_rate, UINT32_MAX - 36));
}

void WavWriter::add_samples(std::span<const float> samples) {
  // Past the limit the samples are only counted: finish() refuses the file, and the disk is spared.
  const uint64_t room = samples_ < MAX_SAMPLES ? MAX_SAMPLES - samples_ : 0;
  samples_ += samples.size();
  chunk_.clear();
  for (float sample : samples.first(std::min<uint64_t>(samples.size(), room)))
    append_u16(chunk_, static_cast<uint16_t>(to_pcm16(sample)));
  file_.append(chunk_);
}

void WavWriter::finish() {
  if (samples_ > MAX_SAMPLES)
    throw std::runtime_error(file_.target().string() + ": the sound is too long for a WAV file (4 GiB at most).");
  const auto data_bytes = static_cast<uint32_t>(samples_ * BYTES_PER_SAMPLE);
  file_.overwrite_u32(RIFF_SIZE_FIELD, 36 + data_bytes);
  file_.overwrite_u32(DATA_SIZE_FIELD, data_bytes);
  file_.commit();
}

}  // namespace audio
