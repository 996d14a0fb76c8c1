// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Outputs that would destroy what the run needs or what another output writes: refused before the run.
#include "host/archive_source.h"
#include "host/options.h"

namespace host {

// Throws SetupError when an output file is the archive being played (however it is named: a link, another
// path to it) or the folder for frames, or when two outputs name the same file. Outputs that share a device (/dev/null)
// are fine; standard output ("-") takes one output at most.
void refuse_clashing_outputs(const Options& options, const ShowArchive& archive);

}  // namespace host
