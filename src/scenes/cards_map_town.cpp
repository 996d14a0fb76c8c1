#include "scenes/cards_map_town.h"

#include "scenes/stand_in.h"

// Stand-ins until these scenes land: each holds one unit and returns abort_requested.

int16_t scene_ldung(int16_t /*card*/) { return stand_in_scene(); }
int16_t scene_map1() { return stand_in_scene(); }
int16_t scene_map2() { return stand_in_scene(); }
int16_t scene_stadt() { return stand_in_scene(); }
int16_t scene_stadt2() { return stand_in_scene(); }
