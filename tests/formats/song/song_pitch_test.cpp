// SPDX-License-Identifier: GPL-3.0-or-later
// A compiled single-note song sounds at the pitch its F-number and block give, in every octave of the
// note table: F-number x 49,716 / 2^(20 - block).
#include <gtest/gtest.h>

#include <string>

#include "audio/opl_chip.h"
#include "audio/opl_renderer.h"
#include "formats/song/song_compiler.h"
#include "formats/song/song_render.h"
#include "formats/song/song_text_parser.h"
#include "music/opl.h"

namespace formats {
namespace {

constexpr double CHIP_RATE = 49'716.0;

struct CollectSink final : audio::SampleSink {
  std::vector<float> samples;
  void add_samples(std::span<const float> in) override { samples.insert(samples.end(), in.begin(), in.end()); }
};

// A sine (the modulator at full attenuation) held for a whole row of 16 ticks, played again and again.
std::string single_note_song(int note) {
  const int written = note < 64 ? note : note - 12;
  return "song 0 start 0 tempo 15\n"
         "instrument sine\n"
         "  modulator level 63\n"
         "  carrier multiplier 1 level 0 attack 15 decay 0 sustain 0 release 15 sustained\n"
         "end\n"
         "pattern held\n  " +
         note_name(written) + " 0 sine 16\n  pattern-end\nend\n" + "order\n  held+" + std::to_string(note - written) +
         "\n  jump 0\nend\n";
}

// The frequency of a sine from its rising zero crossings, placed between samples by interpolation.
double measured_frequency(const std::vector<float>& samples, size_t from, size_t to) {
  double mean = 0.0;
  for (size_t i = from; i < to; ++i) mean += samples[i];
  mean /= static_cast<double>(to - from);
  double first = -1.0, last = -1.0;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    const double a = samples[i - 1] - mean, b = samples[i] - mean;
    if (a < 0.0 && b >= 0.0) {
      const double at = static_cast<double>(i - 1) + a / (a - b);
      if (first < 0.0) first = at;
      last = at;
      ++crossings;
    }
  }
  return crossings > 1 ? (crossings - 1) * CHIP_RATE / (last - first) : 0.0;
}

TEST(SongPitch, ASingleNoteSoundsAtItsFNumberAndBlockInEveryOctave) {
  for (int note : {9, 12, 31, 40, 57, 60, 71}) {
    const CompiledSong song = compile_song_text(single_note_song(note));
    ASSERT_TRUE(song.diagnostics.empty()) << song.diagnostics.front().message;
    CollectSink sink;
    audio::OplRenderer renderer(audio::make_opl2(audio::OplBackend::nuked), sink);
    play_song(song.bytes, 0, pc::units_from_seconds(0.6), renderer);
    const uint16_t word = note_frequency_table[static_cast<size_t>(note)];
    const double f_number = word & 0x3FF;
    const int block = word >> 10 & 7;
    const double expected = f_number * CHIP_RATE / static_cast<double>(1 << (20 - block));
    const double measured =
        measured_frequency(sink.samples, static_cast<size_t>(0.15 * CHIP_RATE), static_cast<size_t>(0.55 * CHIP_RATE));
    EXPECT_NEAR(measured, expected, expected * 0.01) << note_name(note) << " (note " << note << ")";
  }
}

}  // namespace
}  // namespace formats
