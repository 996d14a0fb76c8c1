// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brent's cycle search, for the player's walks in which the next state follows from the current one
// alone: a command chain within a tick, a chase through jump rows, a run of pattern ends. Each state of
// the walk is shown to came_round in turn; a saved state, moved up to the current one after 1, 2, 4, ...
// steps, is met again within about twice the walk's lead-in and cycle length once the walk goes round.
// So only a walk that would never end is cut, however long a finite one is.
#include <cstdint>

template <typename State>
struct CycleWatch {
  State saved;
  uint32_t stretch = 1;
  uint32_t steps = 0;
};

template <typename State>
bool came_round(CycleWatch<State>& watch, const State& now) {
  if (now == watch.saved) return true;
  if (++watch.steps == watch.stretch) {
    watch.saved = now;
    watch.stretch *= 2;
    watch.steps = 0;
  }
  return false;
}
