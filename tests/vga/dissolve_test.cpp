// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "vga/dissolve.h"
#include "vga_fixture.h"

namespace {

using vga_test::Frame;

// Keeps the screen as every retrace start shows it.
class FrameGrabber : public pc::MachineListener {
 public:
  // The memory goes on changing after the call, so each retrace keeps its own copy.
  void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
    frames.emplace_back(vga.memory(), vga.memory() + vga_test::FRAME_BYTES);
  }
  std::vector<Frame> frames;
};

// The offsets the generator accepts from a state, in order.
std::vector<uint16_t> dissolve_order(uint16_t state) {
  // The states are 16-bit and can pass the 64000 pixels of the frame; such states advance the
  // generator but give no offset.
  std::vector<uint16_t> order;
  while (order.size() < 64000) {
    state = next_dissolve_state(state);
    if (state < 64000) order.push_back(state);
  }
  return order;
}

class Dissolve : public vga_test::VgaTest {
 protected:
  // The config is a parameter so that a derived fixture can run the same machine at another speed.
  explicit Dissolve(pc::MachineConfig config = {}) : VgaTest(config) { machine_.set_listener(&grabber_); }
  FrameGrabber grabber_;
};

TEST_F(Dissolve, CopiesTheWholeFrameFromAnyStart) {
  // 64000 and 65535 are not offsets in the frame, yet as starting states they too must lead to
  // every pixel.
  for (uint16_t start : {0, 1, 87, 12345, 63999, 64000, 65535}) {
    Frame source = vga_test::pattern_frame(start);
    dissolve_to_screen(source.data(), start);
    EXPECT_EQ(vga_test::screen_copy(), source) << start;
  }
}

TEST_F(Dissolve, AtDefaultSpeedRetracesShowItPartlyDoneInGeneratorOrder) {
  const std::vector<uint16_t> order = dissolve_order(0);
  EXPECT_EQ((std::vector<uint16_t>(order.begin(), order.begin() + 3)), (std::vector<uint16_t>{87, 1566, 26709}));

  Frame source = vga_test::pattern_frame();
  dissolve_to_screen(source.data());
  EXPECT_GE(grabber_.frames.size(), 15u);
  EXPECT_LE(grabber_.frames.size(), 35u);

  // Each frame in between shows exactly the first n offsets of the order copied, n growing.
  size_t previous = 0;
  for (const Frame& frame : grabber_.frames) {
    // Counting non-zero bytes relies on a screen that starts black and a pattern without zeros.
    size_t copied = static_cast<size_t>(std::count_if(frame.begin(), frame.end(), [](uint8_t v) { return v != 0; }));
    EXPECT_GT(copied, previous);
    EXPECT_LT(copied, 64000u);
    // With exactly n bytes set and the first n offsets all correct, no later offset can have been
    // copied early.
    EXPECT_TRUE(std::all_of(order.begin(), order.begin() + static_cast<long>(copied),
                            [&](uint16_t offset) { return frame[offset] == source[offset]; }));
    previous = copied;
  }
}

class FastDissolve : public Dissolve {
 protected:
  FastDissolve() : Dissolve(pc::MachineConfig{.speed = 1000}) {}
};

TEST_F(FastDissolve, FitsInOneRetraceAtSpeed1000) {
  Frame source = vga_test::pattern_frame();
  dissolve_to_screen(source.data());
  // One retrace may still be seen, but the clock, which counts from the machine's start, must stay
  // below one period.
  EXPECT_LE(grabber_.frames.size(), 1u);
  EXPECT_LT(machine_.now(), pc::UNITS_PER_RETRACE);
}

}  // namespace
