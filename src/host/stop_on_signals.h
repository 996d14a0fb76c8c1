// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// While it lives, Ctrl+C (SIGINT) and SIGTERM stop the machine's run at its next point where time
// passes, so that every output is finished as a shorter file; a second signal removes the temporary
// files of the outputs and ends the program at once.
#include "pc/machine.h"

namespace host {

class StopOnSignals {
 public:
  explicit StopOnSignals(pc::Machine& machine);
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;
};

// The signal that stopped the last run, or 0.
int stopping_signal();

}  // namespace host
