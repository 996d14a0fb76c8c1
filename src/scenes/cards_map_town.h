// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title cards of "LDUNG.NVF", the map and the town.
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

// Shows card 0..4, the frame of "LDUNG.NVF" of that number.
int16_t scene_ldung(int16_t card);
int16_t scene_map1();
int16_t scene_map2();
int16_t scene_stadt();
int16_t scene_stadt2();
