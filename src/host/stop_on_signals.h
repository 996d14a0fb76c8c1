#pragma once
// While it lives, Ctrl+C (SIGINT) and SIGTERM stop the machine's run at its next point where time
// passes; a second signal has its usual effect.
#include "pc/machine.h"

namespace host {

class StopOnSignals {
 public:
  explicit StopOnSignals(pc::Machine& machine);
  ~StopOnSignals();
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;
};

}  // namespace host
