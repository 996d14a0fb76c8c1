// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pacing and abort: every pause of the show is counted in vertical retraces, and every pause is where the
// keyboard is watched. ESC sets abort_requested for the rest of the run; Enter pauses until the next key.
#include <cstdint>

// 0 at program start, 1 once ESC has been read by wait_holds or poll_abort; never cleared.
extern int16_t abort_requested;

inline constexpr int16_t RETRACES_PER_HOLD_UNIT = 50;

// Returns at the start of the next vertical retrace.
void wait_retrace();
// Waits up to n hold units of 50 retraces, reading the keyboard once after each retrace; any key ends it.
void wait_holds(int16_t n);
// Reads at most one pending key without waiting; ESC sets abort_requested.
void poll_abort();
