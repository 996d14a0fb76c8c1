// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture of mode 13h: 320 x 200 pixels of one byte each, row after row, pixel (x, y) at byte
// y * 320 + x. Display memory, the working frames and the blitter's destinations all have this layout.
namespace pc {

inline constexpr int SCREEN_WIDTH = 320;
inline constexpr int SCREEN_HEIGHT = 200;
inline constexpr int SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;

// Display memory at segment A000h: 64 KiB, of which the picture is the first SCREEN_BYTES.
inline constexpr int DISPLAY_MEMORY_BYTES = 65536;

}  // namespace pc
