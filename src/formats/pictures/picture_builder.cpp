// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pictures/picture_builder.h"

#include <algorithm>
#include <stdexcept>

#include "formats/pp20/pp20_cruncher.h"

namespace formats {
namespace {

// The layout both picture forms share. It checks no sizes; that is left to the callers.
std::vector<uint8_t> pixels_gap_palette(std::span<const uint8_t> pixels, std::span<const uint8_t> palette) {
  std::vector<uint8_t> out(pixels.begin(), pixels.end());
  out.resize(out.size() + PALETTE_GAP_BYTES, 0);
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

}  // namespace

std::vector<uint8_t> build_raw_picture(std::span<const uint8_t> pixels, std::span<const uint8_t> palette) {
  if (pixels.size() != RAW_PICTURE_PIXELS) throw std::invalid_argument("a raw picture has 64000 pixels");
  if (palette.size() > RAW_PICTURE_PALETTE_BYTES) throw std::invalid_argument("a palette has at most 256 colours");
  std::vector<uint8_t> out = pixels_gap_palette(pixels, palette);
  // Fills a short palette up with black: 32 colours are 96 bytes, so 672 zeros follow and the
  // picture still has its fixed size.
  out.resize(RAW_PICTURE_BYTES, 0);
  return out;
}

std::vector<uint8_t> build_packed_picture(std::span<const uint8_t> pixels, std::span<const uint8_t> palette,
                                          std::optional<Pp20Preset> preset) {
  // Unlike the raw form, the palette is not padded, so the unpacked length depends on how many
  // colours are given.
  return pp20_crunch(pixels_gap_palette(pixels, palette), preset).stream;
}

}  // namespace formats
