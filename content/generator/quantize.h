// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reduction of truecolour pictures to a member's colour budget with libimagequant: one palette chosen
// for a group of pictures shown together, then each picture remapped to it with Floyd-Steinberg
// dithering of a chosen strength. Palettes come out in the DAC's 6-bit steps.
#include <cstdint>
#include <span>
#include <vector>

#include "io/png_image.h"
#include "picture.h"

namespace content {

using Palette = std::vector<io::Rgb8>;  // 8-bit colours whose low two bits repeat the top two (DAC steps)

// A palette of at most `colours` entries for the opaque pixels of all the pictures, holding `fixed`
// first, in that order. Pixels of alpha 0 take no part. Padded with black to exactly `colours`.
Palette choose_palette(std::span<const Picture* const> pictures, int colours, const Palette& fixed = {});

// Colour indices into `palette` for every pixel; `dither` from 0 (none) to 1 (full). Pixels of alpha 0
// get `keyed_index`. Only entries from `first_usable` on are chosen for opaque pixels.
std::vector<uint8_t> remap(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index = 0,
                           int first_usable = 0);

// The palette as the DAC takes it: 3 bytes a colour, 0 to 63.
std::vector<uint8_t> dac_bytes(const Palette& palette);

// The colour as it lands in the DAC and comes back out of it.
io::Rgb8 dac_colour(int r, int g, int b);

}  // namespace content
