// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering speed of one minute of music per OPL back end, as multiples of real time: the emulator
// alone fed the recorded register stream of a song, beside the whole path of the realtime host (the
// player on a machine in virtual time, the waveform layer, the sample-exact renderer and the resampler
// to 48 kHz) making that same stream.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "audio/opl_renderer.h"
#include "audio/resampler.h"
#include "formats/song/song_render.h"
#include "register_stream.h"

#include "../tests/audio/fixture_song.h"

namespace {

using pc::UNITS_PER_SECOND;
using pc::VirtualTime;

constexpr int64_t SECONDS = 60;
constexpr int64_t DEVICE_RATE = 48'000;

using bench::Write;

struct RecordingStream final : audio::OplStream {
  std::vector<Write> writes;
  void write_register(VirtualTime time, uint8_t reg, uint8_t value) override { writes.push_back({time, reg, value}); }
  void finish(VirtualTime) override {}
};

// The register stream of one minute of the fixture song, as the player writes it.
const std::vector<Write>& music() {
  static const std::vector<Write> stream = [] {
    RecordingStream recording;
    formats::play_song(audio_test::fixture_song(), 0, SECONDS * UNITS_PER_SECOND, recording);
    return recording.writes;
  }();
  return stream;
}

void report(benchmark::State& state) {
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(SECONDS * state.iterations()), benchmark::Counter::kIsRate);
}

// The emulator alone: the same writes applied between blocks of samples, nothing else. The waveform
// layer stays in front, so that the emulator sees the same register values as in the whole path.
void BM_EmulatorAlone(benchmark::State& state) {
  const auto backend = static_cast<audio::OplBackend>(state.range(0));
  std::vector<int32_t> block;
  for (auto _ : state) {
    auto chip = audio::make_opl2(backend);
    bench::play_on_chip(*chip, music(), SECONDS * audio::OPL_SAMPLE_RATE, block);
    benchmark::DoNotOptimize(block.data());
  }
  report(state);
}

struct ResampledSink final : audio::SampleSink {
  audio::Resampler resampler{audio::OPL_SAMPLE_RATE, DEVICE_RATE};
  std::vector<float> out;
  void add_samples(std::span<const float> samples) override {
    out.clear();
    resampler.process(samples, out);
    benchmark::DoNotOptimize(out.data());
  }
};

// The whole path: player, machine, renderer and resampler.
void BM_SongToDevice(benchmark::State& state) {
  const auto backend = static_cast<audio::OplBackend>(state.range(0));
  const std::vector<uint8_t> song = audio_test::fixture_song();
  for (auto _ : state) {
    ResampledSink sink;
    audio::OplRenderer renderer(audio::make_opl2(backend), sink);
    formats::play_song(song, 0, SECONDS * UNITS_PER_SECOND, renderer);
  }
  report(state);
}

void backends(benchmark::internal::Benchmark* b) {
  for (auto backend : {audio::OplBackend::nuked, audio::OplBackend::mame, audio::OplBackend::dosbox}) {
    b->Arg(static_cast<int>(backend));
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EmulatorAlone)->Apply(backends);
// With the silent back end the path's own cost shows alone.
BENCHMARK(BM_SongToDevice)->Apply(backends)->Arg(static_cast<int>(audio::OplBackend::none));

}  // namespace
