#include "scenes/million_face.h"

#include "scenes/stand_in.h"

// Stand-ins until these scenes land: each holds one unit and returns abort_requested.

int16_t scene_million() { return stand_in_scene(); }
int16_t scene_face() { return stand_in_scene(); }
