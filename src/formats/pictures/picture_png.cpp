// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pictures/picture_png.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace formats {

void write_picture_png(const std::filesystem::path& path, const ShowPicture& picture) {
  io::IndexedImage image{picture.width, picture.height, picture.pixels,
                         io::palette_from_dac(picture.palette.data(), static_cast<int>(picture.palette.size() / 3))};
  // A PNG palette must cover every index used (the show's pictures may use colours past their palette:
  // those show whatever the DAC holds), and have at least one colour.
  uint8_t highest = 0;
  for (uint8_t p : picture.pixels) highest = std::max(highest, p);
  if (image.palette.size() <= highest) image.palette.resize(highest + 1u);
  io::write_indexed_png(path, image);
}

ShowPicture read_picture_png(const std::filesystem::path& path, int colours, const io::PngLimits& limits) {
  io::IndexedImage image = io::read_indexed_png(path, limits);
  const int own = static_cast<int>(image.palette.size());
  if (colours == 0) colours = own;
  if (own > colours) {
    throw std::runtime_error(path.string() + ": its palette has " + std::to_string(own) + " colours, more than the " +
                             std::to_string(colours) + " asked for");
  }
  ShowPicture picture{image.width, image.height, std::move(image.pixels), std::vector<uint8_t>(3 * colours, 0)};
  // The inverse of the widening: the top 6 bits.
  for (int i = 0; i < own; ++i) {
    picture.palette[3 * i] = image.palette[i].r >> 2;
    picture.palette[3 * i + 1] = image.palette[i].g >> 2;
    picture.palette[3 * i + 2] = image.palette[i].b >> 2;
  }
  return picture;
}

}  // namespace formats
