// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Synthetic inputs for the PP20 tests and benchmarks: pictures of the show's sizes, text-like data,
// random data and runs of one byte, each made from a fixed seed.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pp20_corpus {

// A picture with the structure of the show's art: smooth shaded areas, hard-edged shapes, a dithered
// band and some noise.
inline std::vector<uint8_t> picture(int width, int height, uint32_t seed = 1) {
  std::mt19937 random(seed);
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int colour = 16 + (x + 2 * y) / 24 % 16;
      if ((x - width / 2) * (x - width / 2) + (y - height / 3) * (y - height / 3) < width * height / 12) {
        colour = 64 + (x / 5 + y / 7) % 8;
      }
      if (y > height * 3 / 4) colour = 100 + ((x ^ y) & 3);
      if (random() % 23 == 0) colour = static_cast<int>(random() % 256);
      pixels[static_cast<std::size_t>(y) * width + x] = static_cast<uint8_t>(colour);
    }
  }
  return pixels;
}

inline std::vector<uint8_t> text(std::size_t size, uint32_t seed = 2) {
  static const char* const words[] = {"the ",   "hero ",   "of ",      "thorwal ", "walks ",
                                      "into ",  "a ",      "dungeon ", "and ",     "finds ",
                                      "gold. ", "Swords ", "shine ",   "in ",      "torchlight, "};
  std::mt19937 random(seed);
  std::string out;
  while (out.size() < size) out += words[random() % std::size(words)];
  return std::vector<uint8_t>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
}

inline std::vector<uint8_t> random_bytes(std::size_t size, uint32_t seed = 3) {
  std::mt19937 random(seed);
  std::vector<uint8_t> out(size);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

inline std::vector<uint8_t> same_bytes(std::size_t size, uint8_t value = 0x2A) {
  return std::vector<uint8_t>(size, value);
}

}  // namespace pp20_corpus
