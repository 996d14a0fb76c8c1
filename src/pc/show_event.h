// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the show is, as its program frame and music player announce it: a pass starts, a step of the
// scene sequence starts or ends, a song starts. Hosts use it for traces, progress and the window title;
// nothing in the show depends on who listens.
#include <cstdint>

namespace pc {

enum class ShowEventKind {
  PASS_START,   // number: the pass, from 1
  SCENE_START,  // number: the step of the sequence, 1 to 33
  SCENE_END,    // number: the step; value: what the scene returned
  SONG_START,   // number: the song file's index; value: the song number
};

struct ShowEvent {
  ShowEventKind kind;
  int32_t number = 0;
  int32_t value = 0;
};

}  // namespace pc
