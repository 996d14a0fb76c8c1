// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A machine of its own for each test, with the graphics library, the blitter and the drawing state as at
// program start, and small frames to draw from.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "frame/pacing.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "vga/blitter.h"
#include "vga/display_modes.h"
#include "vga/graphics_reset.h"

namespace vga_test {

inline constexpr int FRAME_BYTES = 64000;
using Frame = std::vector<uint8_t>;

// A frame whose every byte is nonzero and differs from its neighbours.
inline Frame pattern_frame(int seed = 0) {
  Frame frame(FRAME_BYTES);
  for (int i = 0; i < FRAME_BYTES; ++i) frame[i] = static_cast<uint8_t>(1 + (i * 7 + seed) % 255);
  return frame;
}

inline Frame screen_copy() { return Frame(pc::display_memory(), pc::display_memory() + FRAME_BYTES); }

class VgaTest : public ::testing::Test {
 protected:
  explicit VgaTest(pc::MachineConfig config = {}) : machine_(config), scope_(machine_) {
    reset_vga_graphics();
    abort_requested = 0;
  }
  ~VgaTest() override { abort_requested = 0; }

  uint8_t* screen() { return pc::display_memory(); }

  pc::Machine machine_;
  pc::MachineScope scope_;
};

}  // namespace vga_test
