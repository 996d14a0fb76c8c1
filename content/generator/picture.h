// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Truecolour pictures as the generator composes them: 8-bit RGBA, not premultiplied, row after row.
// Alpha 0 marks a pixel keyed out of a render (it becomes colour 0 of the member).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "io/png_image.h"

namespace content {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  Picture() = default;
  Picture(int w, int h, Rgba fill = {0, 0, 0, 255}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads any PNG (a render) as RGBA; throws std::runtime_error naming the file.
Picture read_png(const std::filesystem::path& path);

// The pixels of (x, y, w, h), which must lie inside the picture.
Picture crop(const Picture& picture, int x, int y, int w, int h);

// Scaled to w x h by averaging (for shrinking) or bilinear steps (for growing).
Picture resize(const Picture& picture, int w, int h);

// Pixels within `tolerance` (RGB distance) of `key` and joined to the edge through such pixels get alpha
// 0 and colour black; the rim next to them
// is unmixed from the key into the figure's colour with partial cover.
void key_out(Picture& picture, io::Rgb8 key, int tolerance);

// Partly covered pixels laid over black and made opaque; pixels of alpha 0 stay keyed out.
Picture over_black(const Picture& picture);

// Copies `top` over `base` at (x, y), blending by top's alpha.
void paste(Picture& base, const Picture& top, int x, int y);

}  // namespace content
