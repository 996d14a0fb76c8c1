#pragma once
// Member bytes from indexed pictures: NVF containers, raw and packed pictures, through the project's own
// builders, and the search for the strongest dithering that still fits a load slot.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "quantize.h"

namespace content {

struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

Indexed reduce(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index = 0,
               int first_usable = 0);

// An NVF container (layout 3: each frame its own size and stored length) with `palette` at its end.
std::vector<uint8_t> nvf_member(const std::vector<Indexed>& frames, const Palette& palette);

// The member made with the strongest dithering, from full down to none, whose size is within `limit`.
// Throws naming `member` when even the undithered one is too large.
std::vector<uint8_t> strongest_dither_within(uint32_t limit, const std::string& member,
                                             const std::function<std::vector<uint8_t>(double dither)>& make);

}  // namespace content
