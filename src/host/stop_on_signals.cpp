#include "host/stop_on_signals.h"

#include <atomic>
#include <csignal>

namespace host {
namespace {

std::atomic<pc::Machine*> stopping_machine{nullptr};
static_assert(std::atomic<pc::Machine*>::is_always_lock_free);

// Only lock-free atomic stores here: that is all a signal handler may do.
void stop_machine(int) {
  if (pc::Machine* machine = stopping_machine.load()) machine->request_stop();
}

void handle(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

StopOnSignals::StopOnSignals(pc::Machine& machine) {
  stopping_machine.store(&machine);
  for (int signal_number : {SIGINT, SIGTERM}) handle(signal_number, stop_machine, SA_RESETHAND);
}

StopOnSignals::~StopOnSignals() {
  for (int signal_number : {SIGINT, SIGTERM}) handle(signal_number, SIG_DFL, 0);
  stopping_machine.store(nullptr);
}

}  // namespace host
