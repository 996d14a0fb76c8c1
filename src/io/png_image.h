// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Indexed 8-bit PNG pictures with their palette, read and written through libpng.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "io/input_file.h"

namespace io {

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height colour indices, row after row
  std::vector<Rgb8> palette;    // 1..256 colours
};

// The DAC's 6-bit components widened to 8 bits the way the VGA's output does it.
inline uint8_t widen_dac_component(uint8_t v) {
  v &= 0x3F;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}
// 256 colours of 8 bits from a 768-byte 6-bit DAC table.
std::vector<Rgb8> palette_from_dac(const uint8_t* dac, int colours = 256);

// Encodes as a PNG in memory (colour type 3, bit depth 8).
std::vector<uint8_t> encode_indexed_png(const IndexedImage& image);
// Writes the PNG atomically; throws std::runtime_error naming the file on failure.
void write_indexed_png(const std::filesystem::path& path, const IndexedImage& image);
// A PNG file is read whole; one of a picture within the limits below is far smaller.
inline constexpr InputKind PNG_INPUT{64 << 20, "the 64 MiB read as a PNG picture"};

// The largest picture a use takes, checked against the PNG's header before any pixel is decoded, so that
// a small file cannot unpack to gigabytes.
struct PngLimits {
  uint32_t max_width = 16384;
  uint32_t max_height = 16384;
  uint64_t max_pixels = uint64_t{16384} * 16384;
  const char* use = "a picture read here may be (16384 x 16384)";  // completes "larger than ..."
};

// Reads an indexed PNG (bit depths 1 to 8; lower depths are widened to one byte a pixel). Throws
// std::runtime_error with a sentence naming the file when it is missing or not a regular file, is not a
// PNG, is not an indexed one, is larger than `limits`, cannot be decoded, or has a pixel value beyond its
// palette.
IndexedImage read_indexed_png(const std::filesystem::path& path, const PngLimits& limits = {});

}  // namespace io
