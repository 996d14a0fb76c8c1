// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What both hosts do around the show: a machine set up from the options, the show run on it, and the
// exit status that the end of the run gives.
#include "host/archive_source.h"
#include "host/options.h"
#include "host/outputs/run_outputs.h"
#include "pc/machine.h"

namespace host {

enum class RunEnd {
  SHOW_ENDED,          // the show shut down by itself (ESC, or --passes)
  STOPPED,             // the host or --duration stopped it
  NO_WORKING_BUFFERS,  // the show could not start
};

pc::MachineConfig machine_config(const Options& options);
// Serves the archive as "HDEMO.DAT" (the archive must outlive the machine), schedules the keys of
// --keys and sets the time limit of --duration.
void prepare_machine(pc::Machine& machine, const Options& options, const ShowArchive& archive);
// Runs the show on the calling thread, on this machine, until it ends or is stopped.
RunEnd run_show(pc::Machine& machine, const Options& options);
// Reports what went wrong, if anything, or the signal that stopped the run, on standard error and
// gives the exit status (128 + the signal's number after a signal).
int finish_run(RunEnd end, const RunOutputs& outputs);

}  // namespace host
