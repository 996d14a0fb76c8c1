// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The publisher pages, the logo with its wave reveal and the title line under it.
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

int16_t scene_kalborn_open();
int16_t scene_umsetz();
int16_t scene_qor_logo();
int16_t scene_titel();
int16_t scene_kalborn_close();
