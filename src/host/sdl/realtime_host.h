// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The realtime host: the show runs on a machine thread held back against real time, and the main thread
// owns an SDL window that shows the newest frame, turns key presses into PC keys and ends the run at
// once when the window is closed or Ctrl+C is pressed.
#include "host/archive_source.h"
#include "host/options.h"

namespace host {

// Returns the exit status. Throws SetupError when there is no display or an output cannot be opened.
int run_realtime(const Options& options, const ShowArchive& archive);

}  // namespace host
