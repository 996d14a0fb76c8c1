// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the music layer back as it is at program start (for reset_show_state, and for tools and tests
// that play songs on a new machine): nothing loaded, no song, no handler installed, the sequencer and
// every channel record cleared.
void reset_player();
