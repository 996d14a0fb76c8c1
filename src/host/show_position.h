// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the show is, followed from its announcements: the pass and the step of the scene sequence (0
// before the first of either, and between a pass start and its first scene).
#include <cstdint>

#include "pc/show_event.h"

namespace host {

struct ShowPosition {
  int32_t pass = 0;
  int step = 0;

  void follow(const pc::ShowEvent& event) {
    if (event.kind == pc::ShowEventKind::PASS_START) {
      pass = event.number;
      step = 0;
    } else if (event.kind == pc::ShowEventKind::SCENE_START) {
      step = event.number;
    }
  }
};

}  // namespace host
