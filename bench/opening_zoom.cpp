// SPDX-License-Identifier: GPL-3.0-or-later
// The host's cost of the opening zoom, its three passes and the hold, in virtual time as the show runs
// it: at the default speed and at speeds where display memory costs next to nothing, where the zoom's
// main-memory work alone bounds how many frames a timer tick holds.
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/members.h"
#include "assets/working_buffers.h"
#include "formats/pictures/picture_builder.h"
#include "frame/show_state.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "scenes/opening_animation.h"
#include "vga/display_modes.h"
#include "vga/row_image_heap.h"

namespace {

std::vector<uint8_t> archive_with_opening_picture() {
  std::vector<uint8_t> pixels(64000);
  for (int i = 0; i < 64000; ++i) pixels[i] = static_cast<uint8_t>(i * 7 % 251);
  const std::vector<uint8_t> member = formats::build_raw_picture(pixels, std::vector<uint8_t>(768, 21));
  // The directory: the picture in entry 0, the end of it in entry 1.
  std::vector<uint8_t> archive(800, 0);
  const char* name = member_name(MEMBER_OKUART);
  for (int i = 0; name[i]; ++i) archive[i] = static_cast<uint8_t>(name[i]);
  const uint32_t end = 800 + static_cast<uint32_t>(member.size());
  for (int b = 0; b < 4; ++b) {
    archive[12 + b] = static_cast<uint8_t>(800 >> (8 * b));
    archive[16 + 12 + b] = static_cast<uint8_t>(end >> (8 * b));
  }
  archive.insert(archive.end(), member.begin(), member.end());
  return archive;
}

int frames_drawn = 0;
void* counting_allocate(std::size_t bytes) {
  ++frames_drawn;  // blocks, counted per frame below
  return FREE_STORE_HEAP.allocate(bytes);
}

void BM_OpeningZoom(benchmark::State& state) {
  const double speed = static_cast<double>(state.range(0));
  const std::vector<uint8_t> archive = archive_with_opening_picture();
  int64_t blocks = 0;
  for (auto _ : state) {
    reset_show_state();
    pc::Machine machine({.speed = speed});
    pc::MachineScope scope(machine);
    machine.files().serve("HDEMO.DAT", archive);
    create_working_buffers();
    gfx_set_mode(MODE_VGA_320X200);
    frames_drawn = 0;
    row_image_heap = {counting_allocate, FREE_STORE_HEAP.release};
    scene_okuart();
    row_image_heap = FREE_STORE_HEAP;
    blocks += frames_drawn;
  }
  state.counters["heap_blocks"] = benchmark::Counter(static_cast<double>(blocks) / state.iterations());
}
BENCHMARK(BM_OpeningZoom)->Arg(1)->Arg(100)->Arg(1000000000)->Unit(benchmark::kMillisecond);

}  // namespace
