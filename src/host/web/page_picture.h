// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture the page shows: mode 13h's 320 x 200 pixels in the DAC's colours, as RGBA for a canvas,
// and a hash of those colours that tells one frame from another.
#include <array>
#include <cstdint>

#include "pc/vga_hardware.h"

namespace host::web {

inline constexpr int PICTURE_BYTES = pc::SCREEN_BYTES * 4;
using RgbaPicture = std::array<uint8_t, PICTURE_BYTES>;

// The frame's colours, widened from the DAC's 6 bits as the VGA's output widens them.
void picture_from_vga(const pc::VgaHardware& vga, RgbaPicture& out);

// FNV-1a (32 bits) over the red, green and blue of every pixel, row after row; the tests compute the
// same over the native host's frame files.
uint32_t picture_hash(const RgbaPicture& picture);

}  // namespace host::web
