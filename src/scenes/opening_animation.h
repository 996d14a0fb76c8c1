// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The opening art animation of "OKUART.NVF".
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

int16_t scene_okuart();

// The zoom's state as at program start; images a stopped run left behind are released.
void reset_opening_animation();
