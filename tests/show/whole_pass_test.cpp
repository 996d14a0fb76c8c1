// SPDX-License-Identifier: GPL-3.0-or-later
// Whole passes of the show on a fixture archive that holds every member, run as the headless host runs
// them: one pass and the loop back to its first step, twice, frame for frame the same; and ESC at 40
// moments of a pass, each ending the show after the scene that read it, with the shut-down in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/pacing.h"
#include "frame/scene_sequence.h"
#include "host/listener_fanout.h"
#include "host/outputs/run_outputs.h"
#include "host/show_session.h"
#include "show_archive.h"
#include "vga/display_modes.h"

namespace show_test {
namespace {

const host::ShowArchive& fixture_archive() {
  static const host::ShowArchive archive = [] {
    host::ShowArchive a;
    a.origin = "the fixture archive";
    a.file_bytes = scene_test::archive_of(show_members());
    return a;
  }();
  return archive;
}

std::string call_text(const pc::RecordedCall& call) {
  std::string text = call.name;
  for (int64_t arg : call.args) text += " " + std::to_string(arg);
  return text;
}

// Follows a run at every retrace: the step under way and, when it follows a whole pass, a digest of the
// screen and the DAC and whether anything is lit, stopping the run when the second pass begins.
class PassWatcher : public pc::MachineListener {
 public:
  PassWatcher(pc::Machine& machine, const pc::Recorder& recorder, bool stop_at_second_pass)
      : machine_(machine), recorder_(recorder), stop_at_second_pass_(stop_at_second_pass) {}

  void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
    const auto& calls = recorder_.calls();
    for (; seen_ < calls.size(); ++seen_) {
      if (calls[seen_].name != "scene_step") continue;
      step = static_cast<int>(calls[seen_].args.at(0));
      if (step == 1 && ++passes_started == 2 && stop_at_second_pass_) machine_.request_stop();
    }
    if (!stop_at_second_pass_) return;
    const auto* memory = reinterpret_cast<const char*>(vga.memory());
    const auto* dac = reinterpret_cast<const char*>(vga.dac().data());
    digests.push_back({std::hash<std::string_view>()(std::string_view(memory, pc::SCREEN_BYTES)),
                       std::hash<std::string_view>()(std::string_view(dac, vga.dac().size()))});
    if (step < 1 || step > SCENE_STEPS || lit_steps[static_cast<std::size_t>(step - 1)]) return;
    lit_steps[static_cast<std::size_t>(step - 1)] =
        std::any_of(vga.memory(), vga.memory() + pc::SCREEN_BYTES, [](uint8_t p) { return p != 0; });
  }

  std::vector<std::pair<std::size_t, std::size_t>> digests;
  std::vector<bool> lit_steps = std::vector<bool>(SCENE_STEPS, false);
  int step = 0;
  int passes_started = 0;

 private:
  pc::Machine& machine_;
  const pc::Recorder& recorder_;
  bool stop_at_second_pass_;
  std::size_t seen_ = 0;
};

// Runs the show headless on the fixture archive, as hdemo --headless does.
struct HeadlessRun {
  HeadlessRun(const std::vector<std::string>& arguments, bool stop_at_second_pass)
      : options(host::parse_options(arguments)),
        machine(host::machine_config(options)),
        watcher(machine, recorder, stop_at_second_pass) {
    host::prepare_machine(machine, options, fixture_archive());
    host::RunOutputs outputs(options, machine, fixture_archive());
    host::ListenerFanout fanout;
    fanout.add(watcher);
    outputs.attach(fanout);
    machine.set_recorder(&recorder);
    machine.set_listener(&fanout);
    end = host::run_show(machine, options);
    exit_status = host::finish_run(end, outputs);
    for (const pc::RecordedCall& call : recorder.calls()) texts.push_back(call_text(call));
  }
  std::vector<int64_t> times_of(const std::string& text) const {
    std::vector<int64_t> out;
    for (const pc::RecordedCall& call : recorder.calls())
      if (call_text(call) == text) out.push_back(call.time);
    return out;
  }

  host::Options options;
  pc::Machine machine;
  pc::Recorder recorder;
  PassWatcher watcher;
  host::RunEnd end;
  int exit_status;
  std::vector<std::string> texts;
};

TEST(WholePass, APassRunsFromStepOneToTheLoopBackDeterministicallyAndEveryStepShowsSomething) {
  const HeadlessRun first({"--headless"}, true);
  EXPECT_EQ(first.end, host::RunEnd::STOPPED);
  std::vector<std::string> steps;
  for (const std::string& text : first.texts)
    if (text.rfind("scene_step", 0) == 0 || text == "change_song 0 0") steps.push_back(text);
  std::vector<std::string> expected = {"change_song 0 0"};
  for (int step = 1; step <= SCENE_STEPS; ++step) expected.push_back("scene_step " + std::to_string(step));
  expected.insert(expected.end(), {"change_song 0 0", "scene_step 1"});
  EXPECT_EQ(steps, expected);
  for (int step = 1; step <= SCENE_STEPS; ++step) {
    EXPECT_TRUE(first.watcher.lit_steps[static_cast<std::size_t>(step - 1)]) << "step " << step << " showed nothing";
  }

  const HeadlessRun second({"--headless"}, true);
  EXPECT_EQ(second.texts, first.texts);
  EXPECT_EQ(second.recorder.calls().back().time, first.recorder.calls().back().time);
  EXPECT_EQ(second.watcher.digests, first.watcher.digests);
}

TEST(WholePass, EscAtFortyMomentsEndsTheShowAfterTheSceneThatReadsItWithTheShutDownInOrder) {
  const HeadlessRun pass({"--headless"}, true);
  const std::vector<int64_t> starts = pass.times_of("change_song 0 0");
  ASSERT_EQ(starts.size(), 2u);
  const int64_t length = starts[1] - starts[0];
  // The step under way at each moment of the pass (the runs are the same up to their ESC).
  auto step_at = [&](int64_t time) {
    int step = 0;
    for (const pc::RecordedCall& call : pass.recorder.calls()) {
      if (call.time > time) break;
      if (call.name == "scene_step" && call.time >= starts[0]) step = static_cast<int>(call.args.at(0));
    }
    return step;
  };
  for (int i = 0; i < 40; ++i) {
    const int64_t at = starts[0] + length * (2 * i + 1) / 80;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f", pc::seconds_from_units(at));
    SCOPED_TRACE(std::string("ESC at ") + seconds + " s, in step " + std::to_string(step_at(at)));
    HeadlessRun run({"--headless", "--keys", std::string("esc@") + seconds}, false);
    EXPECT_EQ(run.end, host::RunEnd::SHOW_ENDED);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(abort_requested, 1);
    // The show ends after the scene under way, or, where that scene reads no key after the moment,
    // after the next one, which reads it; no later step starts.
    int last_step = 0;
    for (const pc::RecordedCall& call : run.recorder.calls())
      if (call.name == "scene_step") last_step = static_cast<int>(call.args.at(0));
    EXPECT_GE(last_step, step_at(at));
    EXPECT_LE(last_step, step_at(at) + 1);
    EXPECT_EQ(run.watcher.passes_started, 1);
    // Then the music, the timer and the display are put back, in that order, and nothing else happens.
    std::vector<std::string> shut_down;
    for (auto text = std::find(run.texts.begin(), run.texts.end(), "stop_music"); text != run.texts.end(); ++text)
      if (text->rfind("dos_", 0) != 0) shut_down.push_back(*text);
    EXPECT_EQ(shut_down, (std::vector<std::string>{"stop_music", "restore_timer", "bios_set_video_mode 3"}));
    EXPECT_EQ(run.machine.vga().bios_mode(), pc::BIOS_MODE_TEXT);
  }
}

}  // namespace
}  // namespace show_test
