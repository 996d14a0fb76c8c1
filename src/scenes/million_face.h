// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The million and face pages.
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

int16_t scene_million();
int16_t scene_face();
