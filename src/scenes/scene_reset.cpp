// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_reset.h"

#include <algorithm>
#include <iterator>

#include "scenes/opening_animation.h"
#include "scenes/scene_blocks.h"

// Blackens both shared palettes, whose contents outlive a scene, then has the opening animation
// release its images and clear its counters.
void reset_scenes() {
  std::fill(std::begin(fade_palette), std::end(fade_palette), RgbTriple{});
  std::fill(std::begin(fade_target), std::end(fade_target), RgbTriple{});
  reset_opening_animation();
}
