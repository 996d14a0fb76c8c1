// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "host/stop_on_signals.h"
#include "io/atomic_file.h"
#include "scratch_folder.h"

namespace {

// Checks that a first SIGINT or SIGTERM only asks the machine to stop, while a second one ends the
// process. The first test raises signals in its own process and reads the installed handler back
// through sigaction, whose null new action changes nothing. The second test forks, because the
// process that gets two signals does not survive, and the parent judges it by exit status and
// leftover files.
void (*current_handler(int signal_number))(int) {
  struct sigaction action = {};
  sigaction(signal_number, nullptr, &action);
  return action.sa_handler;
}

TEST(StopOnSignals, CtrlCAndTermStopTheRunAndTheHandlersGoAfterwards) {
  for (int signal_number : {SIGINT, SIGTERM}) {
    pc::Machine machine;
    {
      host::StopOnSignals stop(machine);
      std::raise(signal_number);
      EXPECT_TRUE(machine.stop_requested()) << signal_number;
      EXPECT_EQ(host::stopping_signal(), signal_number);
    }
    EXPECT_EQ(current_handler(signal_number), SIG_DFL) << signal_number;
  }
}

// The second signal ends the program at once, with the temporary files of its outputs removed.
TEST(StopOnSignals, ASecondSignalRemovesTheTemporaryFilesAndExitsAtOnce) {
  ScratchFolder scratch;
  for (int signal_number : {SIGINT, SIGTERM}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      pc::Machine machine;
      host::StopOnSignals stop(machine);
      io::AtomicFile file(scratch.path() / "out.wav");
      file.write("RIFF", 4);
      std::raise(signal_number);
      std::raise(signal_number);
      // Reached only if the second raise returns; status 0 then fails the parent's check for 130
      // (SIGINT) or 143 (SIGTERM).
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
  }
}

}  // namespace
