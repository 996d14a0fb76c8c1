// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the scenes' own state back as at program start (for reset_show_state): the fade palettes, and
// the opening animation's zoom state, with any frame image a stopped run left allocated released.
void reset_scenes();
