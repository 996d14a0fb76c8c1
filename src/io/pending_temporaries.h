// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary files being written right now, and the child processes writing some of them, kept where
// a signal handler can reach them: on a signal that ends the program at once, the handler removes the
// files and ends the children, so that nothing half-written is left behind. Everything here is safe to
// call from a signal handler except the registering calls, which take no lock a handler could hold.
#include <sys/types.h>

namespace io {

// A slot of the registry; -1 when the registry was full (the file is then only removed the usual way).
using PendingSlot = int;

PendingSlot register_temporary(const char* path);
PendingSlot register_child(pid_t pid);
void forget_pending(PendingSlot slot);

// Async-signal-safe: removes every registered temporary file and kills every registered child.
void remove_pending_temporaries();

// For a program that has nothing to finish on a signal: SIGINT, SIGTERM and SIGHUP remove the pending
// temporaries and end the program at once with status 128 + the signal's number.
void remove_temporaries_on_signals();

}  // namespace io
