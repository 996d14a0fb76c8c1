// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures between the show's form (colour indices and a palette of 6-bit DAC values) and indexed PNG.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "io/png_image.h"

namespace formats {

struct ShowPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;  // 3 bytes a colour, 0 to 63 each
};

// The palette is widened to 8 bits as the VGA's output does it.
void write_picture_png(const std::filesystem::path& path, const ShowPicture& picture);

// Reads an indexed PNG; its palette, narrowed to 6 bits, is padded with black to `colours` colours.
// Throws std::runtime_error naming the file when the PNG cannot be read or has more than `colours` colours;
// `colours` 0 takes the PNG's own palette size.
// `limits` is the largest picture the use takes, refused before decoding.
ShowPicture read_picture_png(const std::filesystem::path& path, int colours, const io::PngLimits& limits = {});

}  // namespace formats
