#pragma once
// The title cards of "LDUNG.NVF", the map and the town, and the framed windows that the town and the
// dungeon open on their pictures.
// Every scene returns abort_requested as it stands when the scene ends.
#include <array>
#include <cstdint>

#include "assets/member_placements.h"

// Shows card 0..4, the frame of "LDUNG.NVF" of that number.
int16_t scene_ldung(int16_t card);
int16_t scene_map1();
int16_t scene_map2();
int16_t scene_stadt();
int16_t scene_stadt2();

// For each frame of the file in turn, a dark block opens on the screen at one pixel up and left of its
// position, the frame dissolves in at the position and holds one unit; stops after a window once ESC has
// been read. Ends the scene and returns abort_requested.
int16_t show_framed_windows(const char* file, const std::array<FramePosition, FRAMED_WINDOWS>& positions);
