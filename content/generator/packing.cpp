// SPDX-License-Identifier: GPL-3.0-or-later
#include "packing.h"

#include <stdexcept>

#include "formats/pictures/nvf_builder.h"

namespace content {

// Turns pictures into member bytes in stages: remapped to palette indices, wrapped as frames of an
// NVF container, and, where a size limit holds, repeated at several dither strengths. The search
// has the caller make the frames again and packs a whole container for each strength it tries,
// then the chosen one is made and packed once more.
Indexed reduce(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index, int first_usable) {
  return {picture.width, picture.height, remap(picture, palette, dither, keyed_index, first_usable)};
}

std::vector<uint8_t> nvf_member(const std::vector<Indexed>& frames, const Palette& palette,
                                std::optional<formats::Pp20Preset> preset) {
  std::vector<formats::NvfFrame> nvf;
  for (const Indexed& f : frames) nvf.push_back({f.width, f.height, f.pixels});
  return formats::build_nvf(3, nvf, dac_bytes(palette), preset);
}

std::optional<double> strongest_dither(uint32_t limit, const std::function<size_t(double)>& size_at) {
  // Full strength is tried first, as it mostly fits; otherwise the strongest level that fits is found by
  // halving.
  constexpr double LEVELS[] = {1.0, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1, 0.0};
  constexpr int COUNT = sizeof LEVELS / sizeof LEVELS[0];
  if (size_at(LEVELS[0]) <= limit) return LEVELS[0];
  if (size_at(LEVELS[COUNT - 1]) > limit) return std::nullopt;
  // The level at too_big is known to exceed the limit and the one at fits to keep it, until they
  // are neighbours. If 0.7 is the strongest that fits, the probes are 0.55 (fits), 0.85 (too big)
  // and 0.7 (fits).
  int too_big = 0, fits = COUNT - 1;
  while (fits - too_big > 1) {
    const int middle = (too_big + fits) / 2;
    (size_at(LEVELS[middle]) <= limit ? fits : too_big) = middle;
  }
  return LEVELS[fits];
}

std::vector<uint8_t> dithered_to_fit(uint32_t limit, const std::string& member, const Palette& palette,
                                     const std::function<std::vector<Indexed>(double)>& frames_at) {
  const formats::Pp20Preset search = *formats::pp20_preset_named("best");
  const std::optional<double> dither =
      strongest_dither(limit, [&](double d) { return nvf_member(frames_at(d), palette, search).size(); });
  if (!dither) {
    throw std::runtime_error(member + ": more than the " + std::to_string(limit) +
                             " bytes it may have even without dithering");
  }
  // Leaving out the preset asks for the smallest packing of each frame; this result is not
  // measured against the limit again.
  return nvf_member(frames_at(*dither), palette);
}

}  // namespace content
