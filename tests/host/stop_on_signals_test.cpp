#include <gtest/gtest.h>

#include <csignal>

#include "host/stop_on_signals.h"

namespace {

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
    }
    EXPECT_EQ(current_handler(signal_number), SIG_DFL) << signal_number;
  }
}

}  // namespace
