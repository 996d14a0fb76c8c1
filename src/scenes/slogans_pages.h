// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hero slogans and the pages: the single pages and the order pages.
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

int16_t scene_slogans();
int16_t scene_mehr();
int16_t scene_liefer2_first();
int16_t scene_liefer2_second();
int16_t scene_order2();
