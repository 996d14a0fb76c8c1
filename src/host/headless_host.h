// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless host: the show runs on the calling thread in virtual time, never held back, with keys
// from the schedule and frames into files. Same archive, options and keys give the same files.
#include "host/archive_source.h"
#include "host/options.h"

namespace host {

// Returns the exit status. Throws SetupError when an output cannot be opened.
int run_headless(const Options& options, const ShowArchive& archive);

}  // namespace host
