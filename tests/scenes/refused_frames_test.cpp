// SPDX-License-Identifier: GPL-3.0-or-later
// Frames the decoder refuses, against the scenes that would draw them where a stale frame size is most
// dangerous: nothing is written outside the work buffer or the screen, and nothing of the refused frame
// or of the frame decoded before is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "assets/members.h"
#include "scene_fixture.h"
#include "scenes/cards_map_town.h"
#include "scenes/dialogue_combat_dungeon.h"
#include "scenes/publisher_logo_title.h"
#include "scenes/slogans_pages.h"

namespace scene_test {
namespace {

constexpr uint8_t GUARD = 0xA5;
constexpr uint8_t STALE_PIXEL = 0x77;
// A stale size that fits picture_buffer but not the scenes' frames: taller than the screen, so that
// drawn from a centred offset it starts 220 rows before its frame, and drawn at the title's row 152 it
// ends far past it.
constexpr int16_t STALE_WIDTH = 100;
constexpr int16_t STALE_HEIGHT = 640;

// work_buffer moved into the middle of a block with guard bytes on both sides, for as long as it lives.
struct GuardedWorkBuffer {
  static constexpr std::size_t SIDE = 2 * FRAME_BYTES;
  Bytes block = Bytes(SIDE + FRAME_BYTES + SIDE, GUARD);
  uint8_t* const saved = work_buffer;
  GuardedWorkBuffer() { work_buffer = block.data() + SIDE; }
  ~GuardedWorkBuffer() { work_buffer = saved; }
  bool guards_intact() const {
    auto intact = [](auto first, auto last) { return std::all_of(first, last, [](uint8_t b) { return b == GUARD; }); };
    return intact(block.begin(), block.begin() + SIDE) && intact(block.end() - SIDE, block.end());
  }
};

Bytes three_frames_container(uint8_t layout) {
  return assets_test::nvf(layout,
                          {assets_test::packed_frame(40, 20, 1), assets_test::packed_frame(40, 20, 2),
                           assets_test::packed_frame(40, 20, 3)},
                          palette(32, 9));
}

// The stored length of frame n of a layout 3 container, set to a new value.
void set_layout3_length(Bytes& container, int n, uint32_t length) {
  Bytes field;
  pc::append_u32(field, length);
  std::copy(field.begin(), field.end(), container.begin() + 3 + 8 * n + 4);
}

struct Refusal {
  std::string name;
  Bytes container;
};

std::vector<Refusal> refusals() {
  std::vector<Refusal> out;
  out.push_back({"a layout above 3", three_frames_container(4)});
  out.push_back({"no frames", assets_test::nvf(3, {}, palette(32, 9))});

  Bytes too_large = assets_test::nvf(3,
                                     {{400, 200, assets_test::packed_frame(40, 20, 1).stored},
                                      {320, 201, assets_test::packed_frame(40, 20, 2).stored},
                                      {-40, 20, assets_test::packed_frame(40, 20, 3).stored}},
                                     palette(32, 9));
  out.push_back({"frames larger than the picture buffer, or of negative width", too_large});

  Bytes past_end = three_frames_container(3);
  for (int n = 0; n < 3; ++n) set_layout3_length(past_end, n, 70000);
  out.push_back({"stored lengths past the end of the member", past_end});

  // Each stream's trailer declares more bytes than a frame may hold, so its decrunch is refused.
  std::vector<assets_test::NvfFrame> streams;
  for (int n = 0; n < 3; ++n) {
    assets_test::NvfFrame f = assets_test::packed_frame(40, 20, static_cast<uint8_t>(n));
    std::fill(f.stored.end() - 4, f.stored.end() - 1, uint8_t{0xFF});
    streams.push_back(f);
  }
  out.push_back({"streams that declare more than a frame holds", assets_test::nvf(3, streams, palette(32, 9))});
  return out;
}

// The screen as the scene finds it.
Bytes patterned_screen() {
  Bytes pixels(FRAME_BYTES);
  for (uint32_t i = 0; i < FRAME_BYTES; ++i) pixels[i] = static_cast<uint8_t>(1 + i % 199);
  return pixels;
}

// The holds as HoldWatcher sees them, and whether the display memory past the picture kept its guard at
// every retrace until the scene's display reset (which clears all of display memory) was asked for.
struct GuardWatcher : HoldWatcher {
  using HoldWatcher::HoldWatcher;
  bool guard_kept = true;
  void on_retrace(uint64_t n, const pc::VgaHardware& vga) override {
    HoldWatcher::on_retrace(n, vga);
    for (const pc::RecordedCall& c : recorder.calls())
      if (c.name == std::string("gfx_set_mode")) return;
    guard_kept = guard_kept && std::all_of(vga.memory() + FRAME_BYTES, vga.memory() + pc::DISPLAY_MEMORY_BYTES,
                                           [](uint8_t b) { return b == GUARD; });
  }
};

class RefusedFrames : public SceneTest {};

TEST_F(RefusedFrames, DrawNothingAndWriteNothingOutsideTheWorkBufferOrTheScreen) {
  struct Scene {
    std::string name;
    const char* file;
    std::function<int16_t()> run;
    bool keeps_screen;  // false: every hold shows a blank screen
  };
  const Scene scenes[] = {
      {"scene_titel", member_name(MEMBER_TITEL), scene_titel, true},
      {"scene_order2", member_name(MEMBER_ORDER2), scene_order2, false},
      {"scene_ldung", member_name(MEMBER_LDUNG), [] { return scene_ldung(3); }, true},
  };
  const Bytes before = patterned_screen();
  for (const Refusal& refusal : refusals()) {
    for (const Scene& scene : scenes) {
      const std::string what = scene.name + ", " + refusal.name;
      serve({{scene.file, refusal.container}});
      GuardedWorkBuffer guarded;
      uint8_t* display = pc::display_memory();
      std::copy(before.begin(), before.end(), display);
      std::fill(display + FRAME_BYTES, display + pc::DISPLAY_MEMORY_BYTES, GUARD);
      std::fill(picture_buffer, picture_buffer + FRAME_BYTES, STALE_PIXEL);
      frame_width = STALE_WIDTH;
      frame_height = STALE_HEIGHT;
      recorder_.clear();
      GuardWatcher holds(recorder_);
      machine_.set_listener(&holds);

      EXPECT_EQ(scene.run(), 0) << what;
      machine_.set_listener(nullptr);
      EXPECT_TRUE(guarded.guards_intact()) << what;
      EXPECT_TRUE(holds.guard_kept) << what;
      EXPECT_EQ(frame_width, 0) << what;
      EXPECT_EQ(frame_height, 0) << what;
      ASSERT_FALSE(holds.seen.empty()) << what;
      for (const Snapshot& hold : holds.seen) {
        EXPECT_EQ(hold.screen, scene.keeps_screen ? before : Bytes(FRAME_BYTES, 0)) << what;
      }
    }
  }
}

}  // namespace
}  // namespace scene_test
