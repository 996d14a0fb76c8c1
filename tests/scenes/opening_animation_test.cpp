// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/opening_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "opening_members.h"
#include "vga/row_image_heap.h"

namespace {

using namespace scene_test;

// A heap that notes every block, so that the test sees each frame's size and what is still out; it can
// be told to refuse every n-th request.
struct NotingHeap {
  static inline std::vector<std::size_t> requests;
  static inline std::set<void*> outstanding;
  static inline int refuse_every = 0;
  static inline std::size_t stop_after = 0;  // the run stops at the request that follows this one
  static void* allocate(std::size_t bytes) {
    requests.push_back(bytes);
    if (requests.size() == stop_after) pc::machine().set_time_limit(pc::machine().now() + 1);
    if (refuse_every && requests.size() % refuse_every == 0) return nullptr;
    void* block = std::malloc(bytes ? bytes : 1);
    outstanding.insert(block);
    return block;
  }
  static void release(void* block) {
    if (!block) return;
    if (outstanding.erase(block) != 1) {
      ADD_FAILURE() << "released a block the heap never handed out";
      return;
    }
    std::free(block);
  }
};

// One frame of the zoom as its allocation shows it: a row table of h pointers, then h rows of w bytes.
struct ZoomFrame {
  std::size_t width, height;
};

std::vector<ZoomFrame> frames_from(const std::vector<std::size_t>& requests) {
  std::vector<ZoomFrame> frames;
  // The first request is the picture's own row table (200 pointers).
  for (std::size_t i = 1; i < requests.size();) {
    const std::size_t height = requests[i] / sizeof(uint8_t*);
    if (height == 0 || i + height >= requests.size() + 1) break;
    frames.push_back({requests[i + 1], height});
    i += 1 + height;
  }
  return frames;
}

class OpeningAnimation : public SceneTest {
 protected:
  OpeningAnimation() {
    serve(opening_members());
    NotingHeap::requests.clear();
    NotingHeap::outstanding.clear();
    NotingHeap::refuse_every = 0;
    NotingHeap::stop_after = 0;
    row_image_heap = {NotingHeap::allocate, NotingHeap::release};
  }
};

TEST_F(OpeningAnimation, ThreePassesGrowInStepsOf16AndTheLastFrameIsHeld) {
  const pc::InterruptHandler tick_vector = machine_.vector(0x1C);
  EXPECT_EQ(scene_okuart(), 0);

  EXPECT_EQ(calls({"dos_get_vector", "dos_set_vector", "set_dac_block", "wait_holds"}),
            (std::vector<std::string>{"set_dac_block 0 256", "dos_get_vector 28", "dos_set_vector 28", "wait_holds 10",
                                      "dos_set_vector 28"}));
  EXPECT_EQ(machine_.vector(0x1C), tick_vector);
  EXPECT_TRUE(NotingHeap::outstanding.empty());
  EXPECT_EQ(dac_now(), opening_palette());

  // Sizes are multiples of 16 with the height of 62 %, never shrinking within a pass; three passes each
  // start at 16 (the first frame of a pass comes before the first tick after the reset).
  const std::vector<ZoomFrame> frames = frames_from(NotingHeap::requests);
  ASSERT_FALSE(frames.empty());
  int passes = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const ZoomFrame& f = frames[i];
    ASSERT_EQ(f.width % 16, 0u) << i;
    ASSERT_GE(f.width, 16u);
    ASSERT_LE(f.width, 320u);
    ASSERT_EQ(f.height, f.width * 62 / 100) << i;
    if (i == 0 || f.width < frames[i - 1].width) {
      ++passes;
      EXPECT_EQ(f.width, 16u) << "pass " << passes;
    }
  }
  EXPECT_EQ(passes, 3);
  // The held frame is 320 x 198 at the top with rows 198 and 199 in colour 0: source rows 0 and 100 are
  // left out.
  EXPECT_EQ(frames.back().width, 320u);
  Bytes held(64000, 0);
  int row = 0;
  for (int source_row = 0; source_row < 200; ++source_row) {
    if (source_row == 0 || source_row == 100) continue;
    for (int x = 0; x < 320; ++x) held[row * 320 + x] = opening_pixel(x, source_row);
    ++row;
  }
  EXPECT_EQ(screen_now(), held);
}

// The first frame of each pass: 16 x 9 at (151, 95), from source columns 19, 39, ..., 319 of source rows
// 22, 44, 66, 88, 111, 133, 155, 177, 199, on a screen cleared for that pass. It is shown until the first
// tick after the pass starts, so each of the three passes shows it for a few retraces.
TEST_F(OpeningAnimation, FirstFrameOfEachPassIsTheSmallestCopyOnAClearedScreen) {
  Bytes expected(64000, 0);
  const int rows[9] = {22, 44, 66, 88, 111, 133, 155, 177, 199};
  for (int j = 0; j < 9; ++j)
    for (int k = 0; k < 16; ++k) expected[(95 + j) * 320 + 151 + k] = opening_pixel(19 + 20 * k, rows[j]);
  struct FirstFrames : pc::MachineListener {
    explicit FirstFrames(const Bytes& e) : expected(e) {}
    const Bytes& expected;
    int shown = 0;  // separate runs of retraces that show exactly the first frame
    bool showing = false;
    void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
      const bool now = std::equal(expected.begin(), expected.end(), vga.memory());
      shown += now && !showing;
      showing = now;
    }
  } watcher(expected);
  machine_.set_listener(&watcher);
  scene_okuart();
  EXPECT_EQ(watcher.shown, 3);
}

// The width is set back to 16 only once the clear of a pass is done: with display memory ten times slower
// the clear spans two ticks, and each pass still starts at 16.
TEST_F(OpeningAnimation, EachPassStartsAt16AfterASlowClear) {
  pc::Machine slow({.speed = 0.1});
  pc::MachineScope scope(slow);
  start_up_display();
  slow.files().serve_copy("HDEMO.DAT", archive_of(opening_members()));
  NotingHeap::requests.clear();
  scene_okuart();
  const std::vector<ZoomFrame> frames = frames_from(NotingHeap::requests);
  std::vector<std::size_t> pass_starts;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (i == 0 || frames[i].width < frames[i - 1].width) pass_starts.push_back(frames[i].width);
  EXPECT_EQ(pass_starts, (std::vector<std::size_t>{16, 16, 16}));
}

// The keyboard is not read during the passes: ESC waits for the hold, which then ends at once.
TEST_F(OpeningAnimation, EscDuringTheZoomEndsOnlyTheHold) {
  press_at(0.5, pc::KEY_ESC);
  EXPECT_EQ(scene_okuart(), 1);
  EXPECT_EQ(static_cast<int64_t>(machine_.retraces()) - retrace_of("wait_holds 10"), 1);
  int passes = 0;
  const std::vector<ZoomFrame> frames = frames_from(NotingHeap::requests);
  for (std::size_t i = 0; i < frames.size(); ++i) passes += i == 0 || frames[i].width < frames[i - 1].width;
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(NotingHeap::outstanding.empty());
}

// A frame whose image cannot be had is skipped; the zoom goes on and leaves nothing allocated.
TEST_F(OpeningAnimation, FailedAllocationsSkipTheirFrames) {
  NotingHeap::refuse_every = 7;
  EXPECT_EQ(scene_okuart(), 0);
  EXPECT_TRUE(NotingHeap::outstanding.empty());
  EXPECT_EQ(machine_.vector(0x1C), &pc::Machine::bios_iret_handler);
}

// A run stopped in the middle of a frame, between two of its row requests, leaves the frame half built;
// resetting the show state releases it and the picture's row table.
TEST_F(OpeningAnimation, RunStoppedWhileAFrameIsAllocatedIsReleasedByTheReset) {
  NotingHeap::stop_after = 4;  // the picture's table, the first frame's table and two of its nine rows
  EXPECT_THROW(scene_okuart(), pc::RunStopped);
  EXPECT_EQ(NotingHeap::outstanding.size(), 4u);
  reset_show_state();
  EXPECT_TRUE(NotingHeap::outstanding.empty());
  // Released to the heap they came from, and only then the free store is the heap again.
  EXPECT_EQ(row_image_heap.allocate, FREE_STORE_HEAP.allocate);
  EXPECT_EQ(row_image_heap.release, FREE_STORE_HEAP.release);
}

// The zoom is paced by the timer tick, about 1.1 s a pass, at every speed; the frames a tick can hold stay
// bounded however fast display memory is made.
class OpeningAnimationSpeed : public OpeningAnimation, public ::testing::WithParamInterface<double> {};

TEST_P(OpeningAnimationSpeed, PassesTakeTheirTicksAndFramesStayBounded) {
  pc::Machine machine({.speed = GetParam()});
  pc::MachineScope scope(machine);
  machine.set_recorder(&recorder_);
  start_up_display();
  machine.files().serve_copy("HDEMO.DAT", archive_of(opening_members()));
  recorder_.clear();
  scene_okuart();
  const double hold_starts = pc::seconds_from_units(retrace_of("wait_holds 10") * pc::UNITS_PER_RETRACE);
  // Each pass runs from the reset to 16 until the width passes 320: 20 ticks, and a little more.
  EXPECT_GT(hold_starts, 3 * 20 / 18.21);
  EXPECT_LT(hold_starts, 3 * 21 / 18.2 + 0.2);
  EXPECT_LT(frames_from(NotingHeap::requests).size(), 12000u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, OpeningAnimationSpeed, ::testing::Values(1.0, 100.0, 1e9));

}  // namespace
