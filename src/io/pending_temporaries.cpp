// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/pending_temporaries.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <initializer_list>

namespace io {
namespace {

constexpr int SLOTS = 64;

enum State : int { FREE, FILLING, FILE_PATH, CHILD };

struct Slot {
  std::atomic<int> state{FREE};
  pid_t pid = 0;
  char path[PATH_MAX] = {};
};
// An atomic built on a lock could deadlock if the signal interrupted the lock's holder.
static_assert(std::atomic<int>::is_always_lock_free);

Slot slots[SLOTS];

PendingSlot claim() {
  for (int i = 0; i < SLOTS; ++i) {
    int expected = FREE;
    if (slots[i].state.compare_exchange_strong(expected, FILLING)) return i;
  }
  return -1;
}

void exit_on_signal(int signal_number) {
  remove_pending_temporaries();
  // _exit skips atexit handlers and stdio flushing, which are not async-signal-safe; SIGINT (2)
  // gives status 130.
  _exit(128 + signal_number);
}

}  // namespace

PendingSlot register_temporary(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return -1;
  const PendingSlot slot = claim();
  if (slot < 0) return slot;
  std::strcpy(slots[slot].path, path);
  // Stored after the copy, so the handler never sees a half-written path; it passes over a slot in
  // FILLING.
  slots[slot].state.store(FILE_PATH);
  return slot;
}

PendingSlot register_child(pid_t pid) {
  const PendingSlot slot = claim();
  if (slot < 0) return slot;
  slots[slot].pid = pid;
  slots[slot].state.store(CHILD);
  return slot;
}

void forget_pending(PendingSlot slot) {
  if (slot >= 0 && slot < SLOTS) slots[slot].state.store(FREE);
}

void remove_pending_temporaries() {
  for (Slot& slot : slots) {
    const int state = slot.state.load();
    if (state == FILE_PATH) unlink(slot.path);
    if (state == CHILD) kill(slot.pid, SIGKILL);
  }
}

void remove_temporaries_on_signals() {
  struct sigaction action = {};
  action.sa_handler = exit_on_signal;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

}  // namespace io
