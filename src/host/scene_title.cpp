// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scene_title.h"

#include "frame/scene_sequence.h"

namespace host {

// Steps outside 1 to SCENE_STEPS get the bare name, so scene_description is asked only about steps
// in range.
std::string window_title(int step) {
  if (step < 1 || step > SCENE_STEPS) return "hdemo";
  return std::string("hdemo: ") + scene_description(step) + " (step " + std::to_string(step) + " of " +
         std::to_string(SCENE_STEPS) + ")";
}

}  // namespace host
