// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a scene test needs to follow a scene in time: the screen and DAC at every retrace of a stretch,
// the retraces at which recorded calls happened, and a first run of a scene on a machine of its own to
// learn when its steps come, so that a key can be pressed at a chosen step of a second run.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "scene_fixture.h"

namespace scene_test {

// Keeps the screen and the DAC at every retrace from `first` to `last`.
struct ScreenHistory : pc::MachineListener {
  ScreenHistory(uint64_t first, uint64_t last) : first(first), last(last) {}
  uint64_t first;
  uint64_t last;
  std::map<uint64_t, Snapshot> at;
  void on_retrace(uint64_t n, const pc::VgaHardware& vga) override {
    if (n < first || n > last) return;
    at[n] = Snapshot{Bytes(vga.memory(), vga.memory() + FRAME_BYTES), Bytes(vga.dac().begin(), vga.dac().end())};
  }
  const Snapshot& operator[](uint64_t n) const { return at.at(n); }
};

inline uint8_t pixel_of(const Snapshot& s, int x, int y) { return s.screen[static_cast<std::size_t>(y) * 320 + x]; }
inline Bytes entries_of(const Snapshot& s, int first, int count) {
  return Bytes(s.dac.begin() + first * 3, s.dac.begin() + (first + count) * 3);
}

// The retraces in whose interval each recorded call of that text happened, in order.
inline std::vector<int64_t> retraces_of_all(const pc::Recorder& recorder, const std::string& text) {
  std::vector<int64_t> out;
  for (const pc::RecordedCall& call : recorder.calls()) {
    std::string name = call.name;
    for (int64_t arg : call.args) {
      name += ' ';
      name += std::to_string(arg);
    }
    if (name == text) out.push_back(call.time / pc::UNITS_PER_RETRACE);
  }
  return out;
}

class TimedSceneTest : public SceneTest {
 protected:
  // Runs the scene once on a machine of its own with the same members and returns what it recorded;
  // the test's own machine and the scenes' state are as before afterwards.
  pc::Recorder first_run(const std::vector<Member>& members, const std::function<int16_t()>& scene) {
    pc::Recorder recorder;
    {
      pc::Machine machine;
      pc::MachineScope scope(machine);
      reset_show_state();
      start_up_display();
      machine.set_recorder(&recorder);
      machine.files().serve_copy("HDEMO.DAT", archive_of(members));
      scene();
    }
    reset_show_state();
    start_up_display();
    recorder_.clear();
    return recorder;
  }
  std::vector<int64_t> retraces_of_all(const std::string& text) const {
    return scene_test::retraces_of_all(recorder_, text);
  }
};

}  // namespace scene_test
