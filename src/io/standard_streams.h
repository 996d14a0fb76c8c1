// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard input, output and error that a program may have been started without (`>&-`, under cron or
// a daemon). A descriptor left closed would be taken by the next file opened, and whatever the program
// meant for standard output would land in that file.
#include <string>

namespace io {

// Opens /dev/null, read-only, on each of descriptors 0 to 2 that is closed, and notes which were. Called first in
// main, before any file is opened; returns false if one could not be opened.
bool keep_standard_streams_open();
// Whether standard output was closed when keep_standard_streams_open ran: "-" then names no output.
bool standard_output_was_closed();
// Flushes standard output; empty when everything written to it got out, else why it did not (a full disk,
// a closed pipe or descriptor), so that text cut short does not pass for written.
std::string standard_output_fault();

}  // namespace io
