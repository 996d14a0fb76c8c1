// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/show_session.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "frame/program.h"
#include "host/stop_on_signals.h"

namespace host {

// Carries a run from its options to its exit status. The configuration is for building the
// machine, which is prepared before the show runs on it; how the show ended and the state of the
// outputs then decide the status.
pc::MachineConfig machine_config(const Options& options) {
  pc::MachineConfig config;
  config.speed = options.speed;
  return config;
}

void prepare_machine(pc::Machine& machine, const Options& options, const ShowArchive& archive) {
  machine.files().serve("HDEMO.DAT", archive.bytes());
  for (const ScheduledKey& key : options.keys) machine.schedule_key(key.at, key.key);
  if (options.duration) machine.set_time_limit(*options.duration);
}

RunEnd run_show(pc::Machine& machine, const Options& options) {
  // Declared outside the try block, so it lasts until RunStopped has unwound the show.
  pc::MachineScope scope(machine);
  try {
    if (show_main(options.passes, options.start_step) == ShowEnd::NO_WORKING_BUFFERS) return RunEnd::NO_WORKING_BUFFERS;
    return RunEnd::SHOW_ENDED;
  } catch (const pc::RunStopped&) {
    // Exceptions of other types pass to the caller.
    return RunEnd::STOPPED;
  }
}

int finish_run(RunEnd end, const RunOutputs& outputs) {
  if (end == RunEnd::NO_WORKING_BUFFERS) {
    std::cerr << "hdemo: there is not enough memory for the show's working buffers\n";
    return 1;
  }
  // Tested before the signal, so a failed output gives 1 even when a signal stopped the run.
  if (std::optional<std::string> error = outputs.error()) {
    std::cerr << "hdemo: " << *error << "\n";
    return 1;
  }
  if (const int signal_number = stopping_signal()) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", pc::seconds_from_units(outputs.ended_at()));
    std::cerr << "hdemo: stopped by " << (signal_number == SIGINT ? "SIGINT" : "SIGTERM") << " at " << seconds
              << " s; the outputs hold the run up to there\n";
    // SIGINT, number 2, gives 130.
    return 128 + signal_number;
  }
  return 0;
}

}  // namespace host
