// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/program.h"
#include "frame/scene_sequence.h"
#include "show_fixture.h"

namespace {

using Program = ShowTest;

// The calls that mark the start-up, the passes and the shut-down, in the order they happened; what the
// scenes themselves do between a step and the next pass or the shut-down is left out.
std::vector<std::string> frame_calls(const pc::Recorder& recorder) {
  static const std::set<std::string> marks = {"bios_get_video_mode", "gfx_set_mode", "bios_set_video_mode",
                                              "set_dac_block",       "change_song",  "scene_step",
                                              "stop_music",          "restore_timer"};
  std::vector<std::string> out;
  bool in_scene = false;
  for (const pc::RecordedCall& call : recorder.calls()) {
    if (call.name == "change_song" || call.name == "stop_music") in_scene = false;
    if (call.name == "scene_step") in_scene = true;
    if (!marks.count(call.name) || (in_scene && call.name != "scene_step")) continue;
    std::string text = call.name;
    for (int64_t arg : call.args) {
      text += ' ';  // appended piece by piece: GCC 12 at -O3 sees a false overlap in " " + std::to_string()
      text += std::to_string(arg);
    }
    out.push_back(text);
  }
  return out;
}

std::vector<std::string> pass_calls(int passes) {
  std::vector<std::string> out;
  for (int pass = 0; pass < passes; ++pass) {
    // The song change stands inside the loop, so each pass is expected to begin with its own,
    // followed by the steps counted from 1.
    out.push_back("change_song 0 0");
    for (int step = 1; step <= SCENE_STEPS; ++step) out.push_back("scene_step " + std::to_string(step));
  }
  return out;
}

std::vector<std::string> show_calls(const std::vector<std::string>& passes) {
  // Mode 19 is 13h in decimal, and the mode 3 set at the end is the colour text mode.
  std::vector<std::string> out = {"bios_get_video_mode", "gfx_set_mode 1", "bios_set_video_mode 19",
                                  "set_dac_block 255 1"};
  out.insert(out.end(), passes.begin(), passes.end());
  for (const char* call : {"stop_music", "restore_timer", "bios_set_video_mode 3"}) out.push_back(call);
  return out;
}

pc::VirtualTime time_of(const pc::Recorder& recorder, const std::string& name, int64_t arg) {
  for (const pc::RecordedCall& call : recorder.calls())
    if (call.name == name && !call.args.empty() && call.args[0] == arg) return call.time;
  // A call that was never recorded fails the test but does not stop it, so a time has to be
  // returned all the same.
  ADD_FAILURE() << name << " " << arg << " was not recorded";
  return 0;
}

TEST_F(Program, EscDuringTheFirstStepEndsTheShowWithShutDownInOrder) {
  press_at(0.3, pc::KEY_ESC);
  EXPECT_EQ(show_main(), ShowEnd::SHUT_DOWN);
  // The list has no second step: Esc in step 1 must lead straight to the shut-down.
  EXPECT_EQ(frame_calls(recorder_), show_calls({"change_song 0 0", "scene_step 1"}));
  EXPECT_EQ(abort_requested, 1);
  EXPECT_EQ(machine_.vga().bios_mode(), pc::BIOS_MODE_TEXT);
}

TEST_F(Program, EscDuringTheLastStepStillEndsTheShowAfterIt) {
  pc::VirtualTime last_step;
  {
    // A first run on its own machine finds when step 33 starts.
    pc::Machine probe;
    // The scope confines the probe run to this block, so the real run below starts on the
    // fixture's machine with its clock and recorder untouched.
    pc::MachineScope probe_scope(probe);
    pc::Recorder probe_recorder;
    probe.set_recorder(&probe_recorder);
    show_main(1);
    last_step = time_of(probe_recorder, "scene_step", SCENE_STEPS);
  }
  // The title line's hold of 150 retraces begins after its dissolve.
  machine_.schedule_key(last_step + 60 * pc::UNITS_PER_RETRACE, pc::KEY_ESC);
  // No count of passes is given, so only the Esc can end this run. A song change after the last
  // step would show that a second pass had begun.
  show_main();
  EXPECT_EQ(frame_calls(recorder_), show_calls(pass_calls(1)));
  // The key comes 60 retraces into the step and two more are allowed for noticing it, much less
  // than the 150 of a full hold.
  EXPECT_LT(machine_.now(), last_step + 62 * pc::UNITS_PER_RETRACE);  // the hold was cut short
}

TEST_F(Program, EveryPassStartsWithTheSongChange) {
  EXPECT_EQ(show_main(3), ShowEnd::SHUT_DOWN);
  EXPECT_EQ(frame_calls(recorder_), show_calls(pass_calls(3)));
  EXPECT_EQ(abort_requested, 0);
}

// Looks at the machine at the last retrace before the first scene started.
struct FirstSceneWatcher : pc::MachineListener {
  const pc::Recorder* recorder = nullptr;
  bool seen = false;
  pc::Dac dac{};
  uint8_t mode = 0;
  bool screen_blank = false;
  void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
    // Each retrace before the first step overwrites the values saved earlier, and those after it
    // are ignored, so what remains is the latest state before the scene.
    if (!recorder->names("scene_step").empty()) return;
    seen = true;
    dac = vga.dac();
    mode = vga.bios_mode();
    screen_blank = std::all_of(vga.memory(), vga.memory() + pc::SCREEN_BYTES, [](uint8_t p) { return p == 0; });
  }
};

TEST_F(Program, TheFirstSceneFindsMode13hBlankWithColour255White) {
  FirstSceneWatcher watcher;
  // The recorder must be set before the listener is installed, since on_retrace reads through the
  // pointer without a check.
  watcher.recorder = &recorder_;
  machine_.set_listener(&watcher);
  // A pixel set beforehand makes the blank screen a result of the start-up and not of fresh
  // memory.
  pc::display_memory()[500] = 7;
  press_at(0.3, pc::KEY_ESC);
  show_main();
  // If no retrace came before the first step, the fields would still hold their starting zeros and
  // the checks below would mean nothing.
  ASSERT_TRUE(watcher.seen);
  EXPECT_EQ(watcher.mode, pc::BIOS_MODE_13H);
  EXPECT_TRUE(watcher.screen_blank);
  // Palette entries are three bytes each, and 63 is the highest value of a 6-bit DAC component.
  EXPECT_EQ(watcher.dac[255 * 3], 63);
  EXPECT_EQ(watcher.dac[255 * 3 + 1], 63);
  EXPECT_EQ(watcher.dac[255 * 3 + 2], 63);
  // The rest is the video BIOS's table.
  EXPECT_TRUE(std::equal(watcher.dac.begin(), watcher.dac.begin() + 255 * 3, pc::bios_default_dac().begin()));
}

}  // namespace
