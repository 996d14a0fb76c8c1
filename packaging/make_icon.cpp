// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the program's icon from the default show's emblem render: the key colour joined to the picture's
// edge becomes transparent, the emblem is cropped to what is left, centred on a square and scaled down by
// averaging the pixels each icon pixel covers (weighted by their cover, so the rim blends into
// transparency instead of into the key colour).
//   make_icon RENDER.png RRGGBB SIZE OUT.png
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Image {
  unsigned width = 0, height = 0;
  std::vector<png_byte> rgba;  // 4 bytes a pixel, rows top down
};

bool read_png(const char* path, Image& image) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&header, path)) return false;
  header.format = PNG_FORMAT_RGBA;
  image.width = header.width;
  image.height = header.height;
  image.rgba.resize(PNG_IMAGE_SIZE(header));
  return png_image_finish_read(&header, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

// Clears the alpha of every pixel within a small distance of the key that is joined to the edge through
// such pixels, so that dark parts inside the emblem stay when the key is black.
void key_out(Image& image, const unsigned key[3]) {
  constexpr int TOLERANCE = 24;
  const auto near_key = [&](size_t pixel) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(int(image.rgba[pixel * 4 + c]) - int(key[c])) > TOLERANCE) return false;
    }
    return true;
  };
  std::vector<size_t> pending;
  for (unsigned x = 0; x < image.width; ++x) {
    pending.push_back(x);
    pending.push_back(size_t(image.height - 1) * image.width + x);
  }
  for (unsigned y = 0; y < image.height; ++y) {
    pending.push_back(size_t(y) * image.width);
    pending.push_back(size_t(y) * image.width + image.width - 1);
  }
  while (!pending.empty()) {
    const size_t pixel = pending.back();
    pending.pop_back();
    if (image.rgba[pixel * 4 + 3] == 0 || !near_key(pixel)) continue;
    image.rgba[pixel * 4 + 3] = 0;
    const unsigned x = pixel % image.width, y = pixel / image.width;
    if (x > 0) pending.push_back(pixel - 1);
    if (x + 1 < image.width) pending.push_back(pixel + 1);
    if (y > 0) pending.push_back(pixel - image.width);
    if (y + 1 < image.height) pending.push_back(pixel + image.width);
  }
}

// The square of the opaque part, centred, scaled to size x size by area averaging.
Image square_icon(const Image& image, unsigned size) {
  unsigned left = image.width, right = 0, top = image.height, bottom = 0;
  for (unsigned y = 0; y < image.height; ++y) {
    for (unsigned x = 0; x < image.width; ++x) {
      if (image.rgba[(size_t(y) * image.width + x) * 4 + 3] == 0) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  }
  Image icon;
  icon.width = icon.height = size;
  icon.rgba.assign(size_t(size) * size * 4, 0);
  if (left >= right) return icon;
  const double side = std::max(right - left, bottom - top);
  const double origin_x = left - (side - (right - left)) / 2, origin_y = top - (side - (bottom - top)) / 2;
  const double step = side / size;
  for (unsigned v = 0; v < size; ++v) {
    for (unsigned u = 0; u < size; ++u) {
      double sum[4] = {0, 0, 0, 0}, area = 0;
      const double x0 = origin_x + u * step, y0 = origin_y + v * step;
      for (int y = int(y0); y < int(y0 + step) + 1; ++y) {
        const double cover_y = std::min<double>(y + 1, y0 + step) - std::max<double>(y, y0);
        if (cover_y <= 0) continue;
        for (int x = int(x0); x < int(x0 + step) + 1; ++x) {
          const double cover = cover_y * (std::min<double>(x + 1, x0 + step) - std::max<double>(x, x0));
          if (cover <= 0) continue;
          area += cover;
          if (x < 0 || y < 0 || unsigned(x) >= image.width || unsigned(y) >= image.height) continue;
          const png_byte* p = &image.rgba[(size_t(y) * image.width + x) * 4];
          const double alpha = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += cover * alpha * p[c];
          sum[3] += cover * alpha;
        }
      }
      png_byte* out = &icon.rgba[(size_t(v) * size + u) * 4];
      if (sum[3] > 0) {
        for (int c = 0; c < 3; ++c) out[c] = png_byte(std::clamp(sum[c] / sum[3] + 0.5, 0.0, 255.0));
      }
      out[3] = png_byte(std::clamp(255 * sum[3] / area + 0.5, 0.0, 255.0));
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned key[3];
  const unsigned size = argc == 5 ? unsigned(std::atoi(argv[3])) : 0;
  if (argc != 5 || std::sscanf(argv[2], "%2x%2x%2x", &key[0], &key[1], &key[2]) != 3 || size == 0 || size > 1024) {
    std::fprintf(stderr, "usage: make_icon RENDER.png RRGGBB SIZE OUT.png\n");
    return 2;
  }
  Image render;
  if (!read_png(argv[1], render)) {
    std::fprintf(stderr, "%s: cannot read the picture.\n", argv[1]);
    return 1;
  }
  key_out(render, key);
  Image icon = square_icon(render, size);
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = icon.width;
  header.height = icon.height;
  header.format = PNG_FORMAT_RGBA;
  const std::string part = std::string(argv[4]) + ".part";
  if (!png_image_write_to_file(&header, part.c_str(), 0, icon.rgba.data(), 0, nullptr) ||
      std::rename(part.c_str(), argv[4]) != 0) {
    std::fprintf(stderr, "%s: cannot write the icon.\n", argv[4]);
    std::remove(part.c_str());
    return 1;
  }
  return 0;
}
