// SPDX-License-Identifier: GPL-3.0-or-later
// PP20: the show's decruncher against libancient's on the same streams (MB/s of output), and the
// cruncher's speed and packed size per preset.
#include <benchmark/benchmark.h>
#include <ancient/ancient.hpp>

#include <string>

#include "assets/pp20.h"
#include "formats/pp20/pp20_corpus.h"
#include "formats/pp20/pp20_cruncher.h"

namespace {

// Times PP20 unpacking and packing on four generated inputs, reporting bytes of unpacked data per
// second. The samples are built once and each is crunched once with no preset named, so both
// decrunch benchmarks read identical streams and that preparation stays outside the timed loops.
// Benchmark arguments are indexes into the sample list, so its order and length decide what the
// registrations at the end run.
struct Sample {
  const char* name;
  std::vector<uint8_t> data;
};

const std::vector<Sample>& samples() {
  static const std::vector<Sample> all{
      {"picture_320x200", pp20_corpus::picture(320, 200)},
      {"portrait_128x184", pp20_corpus::picture(128, 184, 7)},
      {"text_64000", pp20_corpus::text(64000)},
      {"zeros_64000", pp20_corpus::same_bytes(64000, 0)},
  };
  return all;
}

// The first call crunches all the samples, whichever one is asked for, and later calls only index
// the result. The index is not checked and must be below samples().size().
const std::vector<uint8_t>& stream_of(std::size_t sample) {
  static std::vector<std::vector<uint8_t>> streams = [] {
    std::vector<std::vector<uint8_t>> out;
    for (const Sample& s : samples()) out.push_back(formats::pp20_crunch(s.data).stream);
    return out;
  }();
  return streams[sample];
}

void decrunch_hdemo(benchmark::State& state) {
  const std::vector<uint8_t>& stream = stream_of(static_cast<std::size_t>(state.range(0)));
  const std::size_t size = samples()[static_cast<std::size_t>(state.range(0))].data.size();
  std::vector<uint8_t> out(size);
  for (auto _ : state) {
    pp20_decrunch(out.data(), static_cast<uint32_t>(size), stream.data(), static_cast<uint32_t>(stream.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.SetLabel(samples()[static_cast<std::size_t>(state.range(0))].name);
}

void decrunch_ancient(benchmark::State& state) {
  const std::vector<uint8_t>& stream = stream_of(static_cast<std::size_t>(state.range(0)));
  const std::size_t size = samples()[static_cast<std::size_t>(state.range(0))].data.size();
  for (auto _ : state) {
    ancient::Decompressor decompressor(stream, true, false);
    // A new decompressor and a new output vector are made in each iteration, so their cost is part
    // of this figure, while decrunch_hdemo reuses one buffer allocated before its loop.
    std::vector<uint8_t> out = decompressor.decompress(false);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.SetLabel(samples()[static_cast<std::size_t>(state.range(0))].name);
}

// range(0): the sample; range(1): the preset, 5 for auto.
void crunch(benchmark::State& state) {
  const Sample& sample = samples()[static_cast<std::size_t>(state.range(0))];
  const auto preset_index = static_cast<std::size_t>(state.range(1));
  // An index past the end of the table gives nullopt, which is how 5 comes to mean auto. With a
  // sixth entry in PP20_PRESETS, 5 would select that entry instead.
  const std::optional<formats::Pp20Preset> preset =
      preset_index < formats::PP20_PRESETS.size() ? std::optional(formats::PP20_PRESETS[preset_index]) : std::nullopt;
  std::size_t packed = 0;
  for (auto _ : state) packed = formats::pp20_crunch(sample.data, preset).stream.size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sample.data.size()));
  state.counters["packed"] = static_cast<double>(packed);
  // The packed size relative to the input: 16000 bytes from 64000 give 25, so lower is better.
  state.counters["percent"] = 100.0 * static_cast<double>(packed) / static_cast<double>(sample.data.size());
  state.SetLabel(std::string(sample.name) + " " + (preset ? std::string(preset->name) : "auto"));
}

// Apply calls this while the benchmarks are being registered, during static initialisation. That
// works because samples() builds its list on first use.
void all_samples(benchmark::internal::Benchmark* b) {
  for (int s = 0; s < static_cast<int>(samples().size()); ++s) b->Arg(s);
}

void samples_and_presets(benchmark::internal::Benchmark* b) {
  // Only the first three samples are crunched, which leaves out zeros_64000: 3 samples by 6 preset
  // indexes make 18 runs.
  for (int s = 0; s < 3; ++s) {
    for (int p = 0; p <= 5; ++p) b->Args({s, p});
  }
}

BENCHMARK(decrunch_hdemo)->Apply(all_samples);
BENCHMARK(decrunch_ancient)->Apply(all_samples);
BENCHMARK(crunch)->Apply(samples_and_presets)->Unit(benchmark::kMillisecond);

}  // namespace
