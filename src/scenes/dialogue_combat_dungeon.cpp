#include "scenes/dialogue_combat_dungeon.h"

#include "scenes/stand_in.h"

// Stand-ins until these scenes land: each holds one unit and returns abort_requested.

int16_t scene_dialog() { return stand_in_scene(); }
int16_t scene_fight1() { return stand_in_scene(); }
int16_t scene_fight2() { return stand_in_scene(); }
int16_t scene_dung1() { return stand_in_scene(); }
int16_t scene_dungpics() { return stand_in_scene(); }
int16_t scene_order2() { return stand_in_scene(); }
