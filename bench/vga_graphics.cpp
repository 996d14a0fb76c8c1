// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the graphics work itself (the machine charges nothing for display memory here), against
// memcpy of one 64000-byte frame as the limit.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "pc/machine.h"
#include "pc/services.h"
#include "vga/blitter.h"
#include "vga/dissolve.h"
#include "vga/image_scaler.h"
#include "vga/row_image_heap.h"

namespace {

// Measures full-frame copying, dissolving, blitting and scaling in host time and reports each as
// bytes per second, so that the figures compare directly with the plain memcpy. The benchmarks
// that draw first construct a machine with free_work and enter its scope, and only then ask for
// display memory or call the graphics routines. All of them read the same generated picture, and
// their setup stays outside the timed loop.
constexpr int FRAME_BYTES = 64000;

std::vector<uint8_t> picture() {
  std::vector<uint8_t> frame(FRAME_BYTES);
  // The values run from 0 to 250 and repeat every 251 pixels: pixel 1 is 7, pixel 35 is 245 and
  // pixel 36 wraps to 1. As 320 is no multiple of 251, each row starts at a different point of the
  // pattern from the row above.
  for (int i = 0; i < FRAME_BYTES; ++i) frame[i] = static_cast<uint8_t>(i * 7 % 251);
  return frame;
}

void BM_Memcpy64000(benchmark::State& state) {
  std::vector<uint8_t> source = picture(), destination(FRAME_BYTES);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), FRAME_BYTES);
    benchmark::DoNotOptimize(destination.data());
    // Makes the compiler treat the copied bytes as read, so that it cannot drop the copy as a dead
    // store.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * FRAME_BYTES);
}
BENCHMARK(BM_Memcpy64000);

void BM_DissolveFullScreen(benchmark::State& state) {
  pc::Machine machine(pc::MachineConfig{.free_work = true});
  pc::MachineScope scope(machine);
  std::vector<uint8_t> source = picture();
  for (auto _ : state) {
    dissolve_to_screen(source.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * FRAME_BYTES);
}
BENCHMARK(BM_DissolveFullScreen);

void BM_BlitCopyFullScreen(benchmark::State& state) {
  pc::Machine machine(pc::MachineConfig{.free_work = true});
  pc::MachineScope scope(machine);
  std::vector<uint8_t> source = picture();
  blit_clip = FULL_BLIT_CLIP;
  for (auto _ : state) {
    // The parameters are shared state, so they are set anew before each blit. Corners 0, 0 and
    // 319, 199 are inclusive, which gives the 64000 bytes counted below.
    blit_params = BlitParams{pc::display_memory(), 0, 0, 319, 199, source.data(), 0, 0, 0, 0};
    blit(BLIT_COPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * FRAME_BYTES);
}
BENCHMARK(BM_BlitCopyFullScreen);

void BM_ScaleImage320x200To320x198(benchmark::State& state) {
  pc::Machine machine(pc::MachineConfig{.free_work = true});
  pc::MachineScope scope(machine);
  std::vector<uint8_t> source_pixels = picture();
  RowImage source, destination;
  map_row_image(&source, 320, 200, source_pixels.data());
  map_row_image(&destination, 320, 198, pc::display_memory());
  for (auto _ : state) {
    gfx_scale_image(&source, &destination);
    benchmark::ClobberMemory();
  }
  // Counts destination pixels, 63360 per pass, not the 64000 of the source.
  state.SetBytesProcessed(state.iterations() * 320 * 198);
  // Only the row tables are released here; the pixels belong to the vector and to the machine.
  free_row_table(&source);
  free_row_table(&destination);
}
BENCHMARK(BM_ScaleImage320x200To320x198);

// The general path of the scaler, where every column goes through the step program.
void BM_ScaleImage320x200To304x188(benchmark::State& state) {
  std::vector<uint8_t> source_pixels = picture(), destination_pixels(FRAME_BYTES);
  pc::Machine machine(pc::MachineConfig{.free_work = true});
  pc::MachineScope scope(machine);
  RowImage source, destination;
  map_row_image(&source, 320, 200, source_pixels.data());
  // This destination is ordinary memory, not display memory; its 304 by 188 pixels are 57152
  // bytes, which fit in the 64000 allocated.
  map_row_image(&destination, 304, 188, destination_pixels.data());
  for (auto _ : state) {
    gfx_scale_image(&source, &destination);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 304 * 188);
  free_row_table(&source);
  free_row_table(&destination);
}
BENCHMARK(BM_ScaleImage320x200To304x188);

}  // namespace
