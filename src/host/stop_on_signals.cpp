// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/stop_on_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

#include "io/pending_temporaries.h"

namespace host {
namespace {

std::atomic<pc::Machine*> stopping_machine{nullptr};
std::atomic<int> first_signal{0};
static_assert(std::atomic<pc::Machine*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

// Only lock-free atomics and async-signal-safe calls here: that is all a signal handler may use.
void stop_machine(int signal_number) {
  // The exchange succeeds only while first_signal is 0, so of SIGINT and then SIGTERM, the SIGTERM
  // counts as the second.
  int none = 0;
  if (!first_signal.compare_exchange_strong(none, signal_number)) {
    io::remove_pending_temporaries();
    // _exit runs no destructors, hence the removal just before. SIGINT, number 2, gives status
    // 130.
    _exit(128 + signal_number);
  }
  if (pc::Machine* machine = stopping_machine.load()) machine->request_stop();
}

void handle(int signal_number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

StopOnSignals::StopOnSignals(pc::Machine& machine) {
  // Both values are set before the handlers go in: a number left from an earlier run would make
  // the first signal end the program at once.
  first_signal.store(0);
  stopping_machine.store(&machine);
  for (int signal_number : {SIGINT, SIGTERM}) handle(signal_number, stop_machine);
}

StopOnSignals::~StopOnSignals() {
  // first_signal is kept, so stopping_signal() still answers after this object is gone.
  for (int signal_number : {SIGINT, SIGTERM}) handle(signal_number, SIG_DFL);
  stopping_machine.store(nullptr);
}

int stopping_signal() { return first_signal.load(); }

}  // namespace host
