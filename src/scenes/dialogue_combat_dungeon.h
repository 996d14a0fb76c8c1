// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogue pictures, the combat screen and the dungeon.
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

int16_t scene_dialog();
int16_t scene_fight1();
int16_t scene_fight2();
int16_t scene_dung1();
int16_t scene_dungpics();
