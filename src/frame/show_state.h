// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One reset of the whole show's state, for every place a show starts in a process that may have run one
// before (show_main itself, the test fixtures, song renders, the fuzzers): each layer's globals go back
// to their values at program start, so that a second run on a new machine plays as the first did. A layer
// that gains state adds its reset here.
void reset_show_state();
