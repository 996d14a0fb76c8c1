// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command groups of hdemo-tool; each takes the arguments after its own name and returns the exit
// status.
#include "tools/cli.h"

namespace tools {

int archive_command(cli::Args args);
int pp20_command(cli::Args args);
int nvf_command(cli::Args args);
int picture_command(cli::Args args);
int song_command(cli::Args args);

}  // namespace tools
