// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Member bytes from indexed pictures: NVF containers, raw and packed pictures, through the project's own
// builders, and the search for the strongest dithering that still fits a load slot.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/pp20/pp20_presets.h"
#include "quantize.h"

namespace content {

struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

Indexed reduce(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index = 0,
               int first_usable = 0);

// An NVF container (layout 3: each frame its own size and stored length) with `palette` at its end,
// packed with the preset, or with the one that packs each frame smallest.
std::vector<uint8_t> nvf_member(const std::vector<Indexed>& frames, const Palette& palette,
                                std::optional<formats::Pp20Preset> preset = std::nullopt);

// The strongest dithering, from full down to none, at which `size_at` is within `limit`; none when
// even no dithering gives too many bytes. Sizes must fall as the dithering weakens.
std::optional<double> strongest_dither(uint32_t limit, const std::function<size_t(double dither)>& size_at);

// The NVF container of the frames made at the strongest dithering that fits `limit`. The search packs
// with one PP20 preset; the container returned is packed with the best of all. Throws naming `member`
// when even undithered frames are too large.
std::vector<uint8_t> dithered_to_fit(uint32_t limit, const std::string& member, const Palette& palette,
                                     const std::function<std::vector<Indexed>(double dither)>& frames_at);

}  // namespace content
