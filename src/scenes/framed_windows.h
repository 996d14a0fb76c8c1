// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The framed windows that the town and the dungeon open on their pictures.
#include <array>
#include <cstdint>

#include "assets/member_placements.h"

// For each frame of the file in turn, a dark block opens on the screen at one pixel up and left of its
// position, the frame dissolves in at the position and holds one unit; stops after a window once ESC has
// been read. Ends the scene and returns abort_requested.
int16_t show_framed_windows(const char* file, const std::array<FramePosition, FRAMED_WINDOWS>& positions);
