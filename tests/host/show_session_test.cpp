// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "frame/show_state.h"
#include "host/show_session.h"

namespace {

// Runs the show headless on the built-in archive with the given options.
struct SessionRun {
  explicit SessionRun(const std::vector<std::string>& arguments)
      : options(host::parse_options(arguments)), machine(host::machine_config(options)) {
    reset_show_state();
    host::prepare_machine(machine, options, archive);
    end = host::run_show(machine, options);
  }
  host::Options options;
  host::ShowArchive archive = host::find_show_archive(std::nullopt, testing::TempDir());
  pc::Machine machine;
  host::RunEnd end;
};

TEST(ShowSession, EscPassesAndDurationEachEndTheRun) {
  SessionRun esc({"--keys", "esc@0.3"});
  EXPECT_EQ(esc.end, host::RunEnd::SHOW_ENDED);
  EXPECT_EQ(esc.machine.vga().bios_mode(), pc::BIOS_MODE_TEXT);  // shut down
  // ESC during the first page: the first scene still holds its second page (7 s) and shows the logo.
  EXPECT_LT(esc.machine.now(), pc::units_from_seconds(12));

  SessionRun passes({"--passes", "2"});
  EXPECT_EQ(passes.end, host::RunEnd::SHOW_ENDED);
  EXPECT_EQ(passes.machine.vga().bios_mode(), pc::BIOS_MODE_TEXT);
  EXPECT_GE(passes.machine.retraces(), 2u * 33 * 50);

  SessionRun duration({"--duration", "2.5"});
  EXPECT_EQ(duration.end, host::RunEnd::STOPPED);
  EXPECT_EQ(duration.machine.now(), pc::units_from_seconds(2.5));
}

TEST(ShowSession, TheArchiveIsServedAsHdemoDat) {
  SessionRun run({"--duration", "0.1"});
  int handle = run.machine.files().open_read_only("HDEMO.DAT");
  ASSERT_GE(handle, 0);
  uint8_t directory[800];
  EXPECT_EQ(run.machine.files().read(handle, directory, sizeof directory), 800);
}

}  // namespace
