// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a pass that open it, run by the program frame on the fixture archive: each shows its
// picture, and two runs give the same calls and the same frames.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "frame/program.h"
#include "opening_members.h"

namespace {

using namespace scene_test;

// Per retrace: the step running (from the recorder) and a hash of what the screen and DAC show.
struct PassWatcher : pc::MachineListener {
  explicit PassWatcher(const pc::Recorder& r) : recorder(r) {}
  const pc::Recorder& recorder;
  std::vector<std::pair<int64_t, std::size_t>> retraces;  // step, hash
  std::map<int64_t, int> pictures;                        // step: retraces whose screen was not blank
  void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
    int64_t step = 0;
    for (const pc::RecordedCall& c : recorder.calls())
      if (c.name == "scene_step") step = c.args[0];
    const std::string_view screen(reinterpret_cast<const char*>(vga.memory()), FRAME_BYTES);
    const std::string_view dac(reinterpret_cast<const char*>(vga.dac().data()), vga.dac().size());
    retraces.push_back({step, std::hash<std::string_view>{}(screen) ^ (std::hash<std::string_view>{}(dac) << 1)});
    if (std::any_of(screen.begin(), screen.end(), [](char p) { return p != 0; })) ++pictures[step];
  }
};

struct PassRun {
  std::vector<std::string> calls;
  std::vector<std::pair<int64_t, std::size_t>> retraces;
  std::map<int64_t, int> pictures;
};

PassRun run_one_pass() {
  reset_show_state();
  pc::Machine machine;
  pc::MachineScope scope(machine);
  pc::Recorder recorder;
  machine.set_recorder(&recorder);
  PassWatcher watcher(recorder);
  machine.set_listener(&watcher);
  machine.files().serve_copy("HDEMO.DAT", archive_of(opening_members()));
  show_main(1);
  PassRun run{{}, std::move(watcher.retraces), std::move(watcher.pictures)};
  for (const pc::RecordedCall& c : recorder.calls()) {
    std::string text = std::to_string(c.time);
    text += ' ';
    text += c.name;
    for (int64_t a : c.args) {
      text += ' ';
      text += std::to_string(a);
    }
    run.calls.push_back(text);
  }
  reset_show_state();
  return run;
}

TEST(OpeningSteps, EachShowsItsPictureAndRunsAreIdentical) {
  const PassRun first = run_one_pass();
  for (int step = 1; step <= 7; ++step) EXPECT_GT(first.pictures.count(step) ? first.pictures.at(step) : 0, 20) << step;
  const PassRun second = run_one_pass();
  EXPECT_EQ(first.calls, second.calls);
  EXPECT_EQ(first.retraces, second.retraces);
}

}  // namespace
