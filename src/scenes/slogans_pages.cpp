#include "scenes/slogans_pages.h"

#include "scenes/stand_in.h"

// Stand-ins until these scenes land: each holds one unit and returns abort_requested.

int16_t scene_slogans() { return stand_in_scene(); }
int16_t scene_mehr() { return stand_in_scene(); }
int16_t scene_liefer2_first() { return stand_in_scene(); }
int16_t scene_liefer2_second() { return stand_in_scene(); }
