#pragma once
// The body the scenes have until their own code lands: one hold unit, so that time passes and keys are read.
#include <cstdint>

#include "frame/pacing.h"

inline int16_t stand_in_scene() {
  wait_ticks(1);
  return abort_requested;
}
