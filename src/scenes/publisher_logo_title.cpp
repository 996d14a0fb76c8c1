#include "scenes/publisher_logo_title.h"

#include "scenes/stand_in.h"

// Stand-ins until these scenes land: each holds one unit and returns abort_requested.

int16_t scene_kalborn_open() { return stand_in_scene(); }
int16_t scene_umsetz() { return stand_in_scene(); }
int16_t scene_qor_logo() { return stand_in_scene(); }
int16_t scene_titel() { return stand_in_scene(); }
int16_t scene_kalborn_close() { return stand_in_scene(); }
