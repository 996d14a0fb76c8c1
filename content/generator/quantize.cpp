// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantize.h"

#include <libimagequant.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace content {
namespace {

// Turns truecolour pictures into palette indices in two stages. choose_palette gathers the opaque
// pixels of a group of pictures in one libimagequant histogram and draws a single palette from it;
// remap then expresses one picture in the indices of a given palette. Both send the library's
// colours through dac_colour, so that they land on the same 6-bit steps and remap can find them
// again by exact comparison. Attr frees the library's attributes when its scope ends, also on an
// exception, while histograms, images and results are destroyed by hand.
struct Attr {
  liq_attr* attr = liq_attr_create();
  ~Attr() { liq_attr_destroy(attr); }
};

// The opaque pixels of the picture as a picture of their own, keeping their rows where no pixel is
// keyed out, so that libimagequant sees the picture's texture and not one long row.
Picture opaque_pixels(const Picture& p) {
  std::vector<Rgba> kept;
  for (const Rgba& c : p.pixels) {
    if (c.a != 0) kept.push_back({c.r, c.g, c.b, 255});
  }
  if (kept.empty()) return {};
  const int width = p.width;
  // Rounds up to whole rows: 700 opaque pixels at width 320 make (700 + 319) / 320 = 3 rows. The
  // 260 places left over repeat the last opaque pixel, so that the padding brings in no colour of
  // its own.
  const int height = static_cast<int>((kept.size() + width - 1) / width);
  kept.resize(static_cast<size_t>(width) * height, kept.back());
  Picture out(width, height);
  out.pixels = std::move(kept);
  return out;
}

}  // namespace

io::Rgb8 dac_colour(int r, int g, int b) {
  auto step = [](int v) {
    // Adding 127 rounds to the nearest step: 128 gives 8191 / 255 = 32, and 255 gives 63. The
    // clamp catches components outside 0 to 255.
    const int six = std::clamp((v * 63 + 127) / 255, 0, 63);
    return io::widen_dac_component(static_cast<uint8_t>(six));
  };
  return {step(r), step(g), step(b)};
}

Palette choose_palette(std::span<const Picture* const> pictures, int colours, const Palette& fixed) {
  Palette palette;
  for (const io::Rgb8& c : fixed) palette.push_back(dac_colour(c.r, c.g, c.b));
  // Fixed colours count against the budget. With fewer than two entries left the library is not
  // asked, since its smallest palette has two colours, and black fills the gap.
  const int wanted = colours - static_cast<int>(palette.size());
  if (wanted > 1) {
    Attr a;
    liq_set_max_colors(a.attr, wanted);
    liq_set_speed(a.attr, 1);
    // Ignoring the low two bits keeps the library from choosing colours that would fall together
    // in the DAC's 6 bits.
    liq_set_min_posterization(a.attr, 2);
    liq_histogram* histogram = liq_histogram_create(a.attr);
    for (const Picture* p : pictures) {
      const Picture opaque = opaque_pixels(*p);
      if (opaque.pixels.empty()) continue;
      // The library reads the pixels from this buffer without copying them, so opaque has to
      // outlive the image.
      liq_image* image = liq_image_create_rgba(a.attr, opaque.pixels.data(), opaque.width, opaque.height, 0);
      liq_histogram_add_image(histogram, a.attr, image);
      liq_image_destroy(image);
    }
    liq_result* result = nullptr;
    if (liq_histogram_quantize(histogram, a.attr, &result) == LIQ_OK) {
      const liq_palette* chosen = liq_get_palette(result);
      for (unsigned i = 0; i < chosen->count; ++i) {
        palette.push_back(dac_colour(chosen->entries[i].r, chosen->entries[i].g, chosen->entries[i].b));
      }
      liq_result_destroy(result);
    }
    liq_histogram_destroy(histogram);
  }
  // Cuts only when more colours are fixed than allowed; the sort below then has an empty range.
  if (static_cast<int>(palette.size()) > colours) palette.resize(colours);
  // Dark colours first (after the fixed ones), so that the palette reads as ramps in a viewer.
  std::stable_sort(
      palette.begin() + static_cast<long>(std::min(fixed.size(), palette.size())), palette.end(),
      [](const io::Rgb8& x, const io::Rgb8& y) { return x.r * 3 + x.g * 6 + x.b < y.r * 3 + y.g * 6 + y.b; });
  while (static_cast<int>(palette.size()) < colours) palette.push_back({0, 0, 0});
  return palette;
}

std::vector<uint8_t> remap(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index,
                           int first_usable) {
  // libimagequant remaps against the usable entries given as fixed colours; its result palette holds
  // exactly those colours, whose indices are then looked up in ours.
  std::map<std::tuple<int, int, int>, int> index_of;
  Attr a;
  // Counts down so that a repeated colour ends with its lowest usable index: black at 0 and 1 is
  // found as 0.
  for (int i = static_cast<int>(palette.size()) - 1; i >= first_usable; --i) {
    index_of[{palette[i].r, palette[i].g, palette[i].b}] = i;
  }
  liq_set_max_colors(a.attr, std::max<int>(2, static_cast<int>(index_of.size())));
  std::vector<Rgba> pixels = picture.pixels;
  for (Rgba& p : pixels) p.a = 255;  // keyed pixels are black here and overwritten below
  liq_image* image = liq_image_create_rgba(a.attr, pixels.data(), picture.width, picture.height, 0);
  for (const auto& [colour, index] : index_of) {
    liq_image_add_fixed_color(
        image, {static_cast<unsigned char>(std::get<0>(colour)), static_cast<unsigned char>(std::get<1>(colour)),
                static_cast<unsigned char>(std::get<2>(colour)), 255});
  }
  liq_result* result = nullptr;
  if (liq_image_quantize(image, a.attr, &result) != LIQ_OK) {
    liq_image_destroy(image);
    throw std::runtime_error("libimagequant could not remap a picture");
  }
  liq_set_dithering_level(result, static_cast<float>(dither));
  std::vector<uint8_t> indices(pixels.size());
  liq_write_remapped_image(result, image, indices.data(), indices.size());
  // Read after the remapping, which may still adjust the result's palette.
  const liq_palette* used = liq_get_palette(result);
  std::vector<uint8_t> to_ours(used->count, static_cast<uint8_t>(first_usable));
  for (unsigned i = 0; i < used->count; ++i) {
    const io::Rgb8 c = dac_colour(used->entries[i].r, used->entries[i].g, used->entries[i].b);
    auto found = index_of.find({c.r, c.g, c.b});
    if (found == index_of.end()) {
      // Not one of ours (should not happen): the nearest usable entry.
      int best = first_usable, best_d = 1 << 30;
      for (int k = first_usable; k < static_cast<int>(palette.size()); ++k) {
        const int dr = palette[k].r - c.r, dg = palette[k].g - c.g, db = palette[k].b - c.b;
        if (dr * dr + dg * dg + db * db < best_d) best_d = dr * dr + dg * dg + db * db, best = k;
      }
      to_ours[i] = static_cast<uint8_t>(best);
    } else {
      to_ours[i] = static_cast<uint8_t>(found->second);
    }
  }
  // The original alpha decides here, because the copy given to the library was made opaque.
  // keyed_index may lie below first_usable.
  for (size_t i = 0; i < indices.size(); ++i) {
    indices[i] = picture.pixels[i].a == 0 ? keyed_index : to_ours[indices[i]];
  }
  liq_result_destroy(result);
  liq_image_destroy(image);
  return indices;
}

std::vector<uint8_t> dac_bytes(const Palette& palette) {
  std::vector<uint8_t> out;
  for (const io::Rgb8& c : palette) {
    out.insert(out.end(),
               {static_cast<uint8_t>(c.r >> 2), static_cast<uint8_t>(c.g >> 2), static_cast<uint8_t>(c.b >> 2)});
  }
  return out;
}

}  // namespace content
