// One headless pass of the show on a fixture archive with every member, as a multiple of the pass's
// virtual length: without sound, with the default emulator rendering the music as the pass goes, and the
// emulator alone fed the pass's own register stream.
#include <benchmark/benchmark.h>

#include <vector>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "audio/opl_renderer.h"
#include "frame/program.h"
#include "pc/machine.h"
#include "show/show_archive.h"

namespace {

struct Write {
  pc::VirtualTime time;
  uint8_t reg;
  uint8_t value;
};

const std::vector<uint8_t>& archive() {
  static const std::vector<uint8_t> bytes = scene_test::archive_of(show_test::show_members());
  return bytes;
}

struct DiscardingSink final : audio::SampleSink {
  void add_samples(std::span<const float> samples) override { benchmark::DoNotOptimize(samples.data()); }
};

// Passes the chip writes on to the renderer, or keeps them.
struct OplListener final : pc::MachineListener {
  audio::OplRenderer* renderer = nullptr;
  std::vector<Write>* recording = nullptr;
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    if (renderer) renderer->opl_write(time, reg, value);
    if (recording) recording->push_back({time, reg, value});
  }
};

// Runs one pass and the shut-down; returns the virtual time it took.
pc::VirtualTime run_pass(OplListener& listener) {
  pc::Machine machine;
  machine.files().serve("HDEMO.DAT", archive());
  machine.set_listener(&listener);
  pc::MachineScope scope(machine);
  show_main(1);
  if (listener.renderer) listener.renderer->finish(machine.now());
  return machine.now();
}

const std::vector<Write>& pass_stream() {
  static const std::vector<Write> stream = [] {
    std::vector<Write> writes;
    OplListener listener;
    listener.recording = &writes;
    run_pass(listener);
    return writes;
  }();
  return stream;
}

pc::VirtualTime pass_length() {
  static const pc::VirtualTime length = [] {
    OplListener listener;
    return run_pass(listener);
  }();
  return length;
}

void report(benchmark::State& state) {
  const double seconds = pc::seconds_from_units(pass_length());
  state.counters["pass_seconds"] = seconds;
  state.counters["x_realtime"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The show alone: the pass with no sound rendered (--opl none).
void BM_PassWithoutSound(benchmark::State& state) {
  pass_length();  // the archive is built, and the pass measured, before the timing starts
  for (auto _ : state) {
    OplListener listener;
    benchmark::DoNotOptimize(run_pass(listener));
  }
  report(state);
}

// The pass with the default emulator rendering every sample of the music as the show writes it.
void BM_PassWithEmulator(benchmark::State& state) {
  pass_length();
  for (auto _ : state) {
    DiscardingSink sink;
    audio::OplRenderer renderer(audio::make_opl2(audio::OplBackend::nuked), sink);
    OplListener listener;
    listener.renderer = &renderer;
    benchmark::DoNotOptimize(run_pass(listener));
  }
  report(state);
}

// The default emulator alone on the pass's register stream: the writes applied between blocks of samples.
void BM_EmulatorAloneOnThePass(benchmark::State& state) {
  const std::vector<Write>& writes = pass_stream();
  const int64_t total = audio::first_sample_at_or_after(pass_length(), audio::OPL_SAMPLE_RATE);
  std::vector<int32_t> block;
  for (auto _ : state) {
    auto chip = audio::make_opl2(audio::OplBackend::nuked);
    int64_t done = 0;
    for (const Write& w : writes) {
      const int64_t at = audio::first_sample_at_or_after(w.time, audio::OPL_SAMPLE_RATE);
      if (at > done) {
        block.resize(static_cast<size_t>(at - done));
        chip->generate(block);
        done = at;
      }
      chip->write(w.reg, w.value);
    }
    block.resize(static_cast<size_t>(total - done));
    chip->generate(block);
    benchmark::DoNotOptimize(block.data());
  }
  report(state);
}

BENCHMARK(BM_PassWithoutSound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassWithEmulator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmulatorAloneOnThePass)->Unit(benchmark::kMillisecond);

}  // namespace
