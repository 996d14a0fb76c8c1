// SPDX-License-Identifier: GPL-3.0-or-later
// The show run twice in one process, each time on a new machine: whatever the first run left behind (the
// music's handler noted as installed, ESC read, a song loaded, the display library set up), the second
// plays the song and the scenes exactly as the first did.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "assets/fixtures.h"
#include "assets/members.h"
#include "audio/fixture_song.h"
#include "frame/program.h"
#include "pc/machine.h"
#include "pc/recorder.h"

namespace {

struct ShowRun : pc::MachineListener {
  std::vector<std::tuple<pc::VirtualTime, uint8_t, uint8_t>> opl_writes;
  std::vector<std::string> calls;
  pc::VirtualTime end = 0;
  std::vector<uint8_t> last_screen;

  void on_opl_write(pc::VirtualTime time, uint8_t reg, uint8_t value) override {
    opl_writes.emplace_back(time, reg, value);
  }
};

ShowRun run_show_once(const std::vector<uint8_t>& archive) {
  ShowRun run;
  pc::Machine machine;
  pc::MachineScope scope(machine);
  pc::Recorder recorder;
  machine.set_recorder(&recorder);
  machine.set_listener(&run);
  machine.files().serve("HDEMO.DAT", archive);
  machine.schedule_key(pc::units_from_seconds(5.0), pc::KEY_ESC);
  EXPECT_EQ(show_main(), ShowEnd::SHUT_DOWN);
  machine.set_listener(nullptr);
  for (const pc::RecordedCall& call : recorder.calls()) {
    std::string text = call.name;
    for (int64_t arg : call.args) {
      text += ' ';  // appended piece by piece: GCC 12 at -O3 sees a false overlap in " " + std::to_string()
      text += std::to_string(arg);
    }
    run.calls.push_back(text + " @" + std::to_string(call.time));
  }
  run.end = machine.now();
  run.last_screen.assign(machine.vga().memory(), machine.vga().memory() + pc::SCREEN_BYTES);
  return run;
}

TEST(ShowState, ASecondRunInTheSameProcessPlaysAsTheFirst) {
  const std::vector<uint8_t> archive =
      assets_test::archive({{member_name(MEMBER_SONGTIT), audio_test::fixture_song()}});
  const ShowRun first = run_show_once(archive);
  const ShowRun second = run_show_once(archive);
  ASSERT_GT(first.opl_writes.size(), 500u) << "the first run played no song";
  EXPECT_EQ(second.opl_writes, first.opl_writes);
  EXPECT_EQ(second.calls, first.calls);
  EXPECT_EQ(second.end, first.end);
  EXPECT_EQ(second.last_screen, first.last_screen);
}

}  // namespace
