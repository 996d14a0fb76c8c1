// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "canvas.h"

namespace content {

// Loads renders and reworks them pixel by pixel: cropping, scaling, cutting the figure out of its
// key colour, flattening and pasting. Alpha is the thread between the steps: keying writes 0 for
// background and partial cover for the rim, scaling weights colours by it, flattening resolves
// partial cover but leaves 0 alone, and pasting blends by it. Keying changes its picture and
// pasting its base; the other operations return a new picture.
Picture read_png(const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // The reason has to be fetched while the surface still exists; cairo returns a surface object
    // even on failure, and it must be destroyed too.
    const std::string why = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    throw std::runtime_error(path.string() + ": cannot read the render: " + why);
  }
  Picture picture = picture_from_surface(surface);
  cairo_surface_destroy(surface);
  return picture;
}

// Nothing is clipped here, so a rectangle reaching outside the picture would read wrong or invalid
// pixels.
Picture crop(const Picture& picture, int x, int y, int w, int h) {
  Picture out(w, h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) out.at(i, j) = picture.at(x + i, y + j);
  }
  return out;
}

Picture resize(const Picture& picture, int w, int h) {
  Picture out(w, h);
  const double sx = static_cast<double>(picture.width) / w;
  const double sy = static_cast<double>(picture.height) / h;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // The source area this pixel covers, at least one source pixel wide.
      const double x0 = i * sx, x1 = std::max(x0 + 1.0, (i + 1) * sx);
      // Shrinking 100 to 40 gives steps of 2.5, so pixel 1 covers 2.5 to 5 and takes half of
      // source pixel 2 and all of 3 and 4. Doubling gives steps of 0.5, and the minimum width
      // makes pixel 1 cover 0.5 to 1.5, an even mix of pixels 0 and 1.
      const double y0 = j * sy, y1 = std::max(y0 + 1.0, (j + 1) * sy);
      double r = 0, g = 0, b = 0, a = 0, weight = 0;
      for (int y = static_cast<int>(y0); y < std::min(picture.height, static_cast<int>(std::ceil(y1))); ++y) {
        const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0); x < std::min(picture.width, static_cast<int>(std::ceil(x1))); ++x) {
          const double wx = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
          const Rgba& p = picture.at(x, y);
          // Colours count by their alpha, so the black of keyed-out pixels does not darken the
          // figure's edge. The plain area is summed apart, to give the mean alpha and to make up
          // for areas clipped at the picture's border.
          const double wa = wx * wy * p.a / 255.0;
          r += p.r * wa;
          g += p.g * wa;
          b += p.b * wa;
          a += wa;
          weight += wx * wy;
        }
      }
      if (a > 0) {
        out.at(i, j) = {static_cast<uint8_t>(std::lround(r / a)), static_cast<uint8_t>(std::lround(g / a)),
                        static_cast<uint8_t>(std::lround(b / a)), static_cast<uint8_t>(std::lround(255 * a / weight))};
      } else {
        out.at(i, j) = {0, 0, 0, 0};
      }
    }
  }
  return out;
}

void key_out(Picture& picture, io::Rgb8 key, int tolerance) {
  const int w = picture.width, h = picture.height;
  // Distances stay squared and are compared with the squared tolerance, which avoids a square
  // root.
  auto distance2 = [&](const Rgba& p) {
    const int dr = p.r - key.r, dg = p.g - key.g, db = p.b - key.b;
    return dr * dr + dg * dg + db * db;
  };
  // The background is what is near the key and joined to the picture's edge: a figure's own dark or
  // key-like parts inside its outline stay (a black key must not punch holes in black boots).
  std::vector<uint8_t> keyed(picture.pixels.size());
  std::vector<size_t> pending;
  auto reach = [&](int x, int y) {
    const size_t i = size_t(y) * w + x;
    // A pixel is marked when it is queued, not when it is taken out, so it enters the list at most
    // once and the fill ends.
    if (keyed[i] || distance2(picture.pixels[i]) > tolerance * tolerance) return;
    keyed[i] = 1;
    pending.push_back(i);
  };
  for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
  for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
  while (!pending.empty()) {
    const size_t i = pending.back();
    pending.pop_back();
    const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
    if (x > 0) reach(x - 1, y);
    if (x + 1 < w) reach(x + 1, y);
    if (y > 0) reach(x, y - 1);
    if (y + 1 < h) reach(x, y + 1);
  }
  // Positions outside the picture count as background, which also keeps the index in range. A
  // figure cut off by the border is therefore treated as having a rim there.
  auto is_keyed = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h || keyed[size_t(y) * w + x]; };
  auto on_edge = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx || dy) && is_keyed(x + dx, y + dy)) return true;
      }
    }
    return false;
  };
  // The rim next to the key is a blend of the figure and the key. Its figure colour is the one of the
  // figure pixels just inside that best explains it as such a blend, and its cover how far it lies from
  // the key toward that colour.
  Picture out = picture;
  // Colours are read from the untouched picture and written to the copy, so one rim pixel's result
  // does not affect its neighbours.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (is_keyed(x, y) || !on_edge(x, y)) continue;
      const Rgba& p = picture.at(x, y);
      const double pr = p.r - key.r, pg = p.g - key.g, pb = p.b - key.b;
      double best_residual = 1e18, best_cover = 1;
      Rgba best = p;
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
          // Only figure pixels away from the rim serve as samples, since rim pixels are blends
          // themselves.
          if (is_keyed(x + dx, y + dy) || on_edge(x + dx, y + dy)) continue;
          const Rgba& q = picture.at(x + dx, y + dy);
          const double qr = q.r - key.r, qg = q.g - key.g, qb = q.b - key.b;
          const double length2 = qr * qr + qg * qg + qb * qb;
          if (length2 < 1) continue;
          // Projects the pixel onto the line from key to sample. With a black key, (80, 40, 0)
          // against a sample of (200, 100, 0) gives 20000 / 50000 = 0.4 with no residual, so it
          // becomes the sample's colour at alpha 102.
          const double cover = std::clamp((pr * qr + pg * qg + pb * qb) / length2, 0.0, 1.0);
          const double er = pr - cover * qr, eg = pg - cover * qg, eb = pb - cover * qb;
          const double residual = er * er + eg * eg + eb * eb;
          if (residual < best_residual) best_residual = residual, best_cover = cover, best = q;
        }
      }
      // Parts too thin to have an inner pixel within reach keep their own colour and alpha.
      if (best_residual == 1e18) continue;
      out.at(x, y) = {best.r, best.g, best.b, static_cast<uint8_t>(std::lround(255 * best_cover))};
    }
  }
  for (size_t i = 0; i < keyed.size(); ++i) {
    // Rim pixels with less than about a quarter cover join the background: a cover of 0.2 is alpha
    // 51 and is dropped.
    if (keyed[i] || out.pixels[i].a < 64) out.pixels[i] = {0, 0, 0, 0};
  }
  picture = std::move(out);
}

Picture over_black(const Picture& picture) {
  Picture out = picture;
  for (Rgba& p : out.pixels) {
    // Alpha 0 must survive as the mark of a keyed-out pixel, and opaque pixels need no change. For
    // the rest, 200 at alpha 128 becomes 100.
    if (p.a == 0 || p.a == 255) continue;
    p = {static_cast<uint8_t>(p.r * p.a / 255), static_cast<uint8_t>(p.g * p.a / 255),
         static_cast<uint8_t>(p.b * p.a / 255), 255};
  }
  return out;
}

void paste(Picture& base, const Picture& top, int x, int y) {
  for (int j = 0; j < top.height; ++j) {
    for (int i = 0; i < top.width; ++i) {
      // Parts of the top picture outside the base are skipped, so x and y may be negative.
      if (x + i < 0 || y + j < 0 || x + i >= base.width || y + j >= base.height) continue;
      const Rgba& t = top.at(i, j);
      Rgba& b = base.at(x + i, y + j);
      const int a = t.a;
      // Adding 127 before dividing by 255 rounds to the nearest value instead of down.
      b.r = static_cast<uint8_t>((t.r * a + b.r * (255 - a) + 127) / 255);
      b.g = static_cast<uint8_t>((t.g * a + b.g * (255 - a) + 127) / 255);
      b.b = static_cast<uint8_t>((t.b * a + b.b * (255 - a) + 127) / 255);
      // The larger alpha wins, so an opaque base stays opaque.
      b.a = static_cast<uint8_t>(std::max<int>(b.a, a));
    }
  }
}

}  // namespace content
