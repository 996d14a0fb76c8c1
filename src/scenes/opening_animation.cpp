#include "scenes/opening_animation.h"

#include "scenes/stand_in.h"

// Stand-ins until these scenes land: each holds one unit and returns abort_requested.

int16_t scene_okuart() { return stand_in_scene(); }
