// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program entry: start-up, passes of the scene sequence until ESC has been read, shut-down.
#include <cstdint>

enum class ShowEnd {
  SHUT_DOWN,           // the show ran and put the machine back as it found it
  NO_WORKING_BUFFERS,  // a working buffer could not be created; nothing else ran
};

// The show's state is reset first (reset_show_state), so that a run starts as at program start.
// pass_limit 0 runs passes until ESC, as the show does; a positive limit also ends the show, with the
// same shut-down, after that many passes. The first pass begins at first_step of the scene sequence (a
// scene that builds on the screen of the one before then finds it blank); later passes begin at step 1.
ShowEnd show_main(int32_t pass_limit = 0, int first_step = 1);
