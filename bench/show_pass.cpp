// SPDX-License-Identifier: GPL-3.0-or-later
// One headless pass of the show on a fixture archive with every member, as a multiple of the pass's
// virtual length: without sound, with the default emulator rendering the music as the pass goes, and the
// emulator alone fed the pass's own register stream.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "audio/opl_chip.h"
#include "audio/opl_clock.h"
#include "audio/opl_renderer.h"
#include "audio/threaded_stream.h"
#include "frame/program.h"
#include "pc/machine.h"
#include "register_stream.h"
#include "show/show_archive.h"

namespace {

using bench::Write;

const std::vector<uint8_t>& archive() {
  static const std::vector<uint8_t> bytes = scene_test::archive_of(show_test::show_members());
  return bytes;
}

struct DiscardingSink final : audio::SampleSink {
  void add_samples(std::span<const float> samples) override { benchmark::DoNotOptimize(samples.data()); }
};

// Passes the chip writes on to a stream, or keeps them.
struct OplListener final : pc::MachineListener {
  audio::OplStream* stream = nullptr;
  std::vector<Write>* recording = nullptr;
  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    if (stream) stream->write_register(time, reg, value);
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

// The pass with the default emulator rendering every sample of the music, on a thread of its own as
// --wav renders it, or on the show's own thread.
void BM_PassWithEmulator(benchmark::State& state) {
  const bool threaded = state.range(0) != 0;
  pass_length();
  for (auto _ : state) {
    DiscardingSink sink;
    audio::OplRenderer renderer(audio::make_opl2(audio::OplBackend::nuked), sink);
    std::optional<audio::ThreadedStream> thread;
    OplListener listener;
    listener.stream = &renderer;
    if (threaded) listener.stream = &thread.emplace(renderer);
    const pc::VirtualTime end = run_pass(listener);
    listener.stream->finish(end);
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
    bench::play_on_chip(*chip, writes, total, block);
    benchmark::DoNotOptimize(block.data());
  }
  report(state);
}

// Wall-clock time throughout: the threaded pass works on two threads at once.
BENCHMARK(BM_PassWithoutSound)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PassWithEmulator)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmulatorAloneOnThePass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
