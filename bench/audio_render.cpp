// Rendering speed of one minute of music per OPL back end, as multiples of real time: the emulator
// alone fed a recorded register stream, beside the whole audio path (waveform layer, sample-exact
// renderer and the resampler to 48 kHz) fed the same stream.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "audio/opl_renderer.h"
#include "audio/resampler.h"

namespace {

using pc::UNITS_PER_SECOND;
using pc::VirtualTime;

constexpr int64_t SECONDS = 60;
constexpr int64_t DEVICE_RATE = 48'000;

struct Write {
  VirtualTime time;
  uint8_t reg;
  uint8_t value;
};

// A minute of nine-channel music as the player writes it: bursts at the music timer's ticks (about
// 54.6 Hz), writes 27 us apart, every channel keyed anew every eight ticks with its own instrument.
std::vector<Write> one_minute_of_music() {
  constexpr int OPERATOR[9] = {0, 1, 2, 8, 9, 10, 16, 17, 18};
  constexpr VirtualTime TICK = 21'845 * pc::UNITS_PER_PIT_CLOCK;
  constexpr VirtualTime WRITE = UNITS_PER_SECOND / 37'000;
  std::vector<Write> out;
  VirtualTime t = 0;
  auto put = [&](int reg, int value) {
    out.push_back({t, static_cast<uint8_t>(reg), static_cast<uint8_t>(value)});
    t += WRITE;
  };
  put(0x01, 0x20);
  for (int c = 0; c < 9; ++c) {
    const int op = OPERATOR[c];
    put(0x20 + op, 0x21 + c % 3), put(0x23 + op, 0x21), put(0x40 + op, 0x10 + c), put(0x43 + op, 0x04);
    put(0x60 + op, 0xF4), put(0x63 + op, 0xF3), put(0x80 + op, 0x45), put(0x83 + op, 0x36);
    put(0xE0 + op, c % 4), put(0xE3 + op, 0), put(0xC0 + c, 0x06 + (c & 1));
  }
  for (int64_t tick = 0; tick * TICK < SECONDS * UNITS_PER_SECOND; ++tick) {
    t = tick * TICK;
    for (int c = 8; c >= 0; --c) {
      if ((tick + c) % 8 != 0) continue;
      const int note = static_cast<int>((tick / 8 * 5 + c * 7) % 36);
      const int fnum = 0x157 + note % 12 * 24;
      const int block = 2 + note / 12;
      put(0xB0 + c, (fnum >> 8) | block << 2);  // key off
      put(0xA0 + c, fnum & 0xFF);
      put(0xB0 + c, 0x20 | (fnum >> 8) | block << 2);
    }
  }
  return out;
}

const std::vector<Write>& music() {
  static const std::vector<Write> stream = one_minute_of_music();
  return stream;
}

void report(benchmark::State& state) {
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(SECONDS * state.iterations()), benchmark::Counter::kIsRate);
}

// The bare emulator: the same writes applied between blocks of samples, nothing else.
void BM_EmulatorAlone(benchmark::State& state) {
  const auto backend = static_cast<audio::OplBackend>(state.range(0));
  std::vector<int32_t> block;
  for (auto _ : state) {
    auto chip = audio::make_emulator(backend);
    int64_t done = 0;
    for (const Write& w : music()) {
      const int64_t at = audio::first_sample_at_or_after(w.time, audio::OPL_SAMPLE_RATE);
      if (at > done) {
        block.resize(static_cast<size_t>(at - done));
        chip->generate(block);
        done = at;
      }
      chip->write(w.reg, w.value);
    }
    block.resize(static_cast<size_t>(SECONDS * audio::OPL_SAMPLE_RATE - done));
    chip->generate(block);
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

// The whole audio path of the realtime host.
void BM_AudioPath(benchmark::State& state) {
  const auto backend = static_cast<audio::OplBackend>(state.range(0));
  for (auto _ : state) {
    ResampledSink sink;
    audio::OplRenderer renderer(audio::make_opl2(backend), sink);
    for (const Write& w : music()) renderer.opl_write(w.time, w.reg, w.value);
    renderer.finish(SECONDS * UNITS_PER_SECOND);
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
BENCHMARK(BM_AudioPath)->Apply(backends)->Arg(static_cast<int>(audio::OplBackend::none));

}  // namespace
