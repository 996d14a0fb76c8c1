#include "packing.h"

#include <stdexcept>

#include "formats/nvf_builder.h"

namespace content {

Indexed reduce(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index, int first_usable) {
  return {picture.width, picture.height, remap(picture, palette, dither, keyed_index, first_usable)};
}

std::vector<uint8_t> nvf_member(const std::vector<Indexed>& frames, const Palette& palette) {
  std::vector<formats::NvfFrame> nvf;
  for (const Indexed& f : frames) nvf.push_back({f.width, f.height, f.pixels});
  return formats::build_nvf(3, nvf, dac_bytes(palette));
}

std::vector<uint8_t> strongest_dither_within(uint32_t limit, const std::string& member,
                                             const std::function<std::vector<uint8_t>(double)>& make) {
  // Stronger dithering packs worse, so the sizes fall along the levels: full strength is tried first,
  // as it mostly fits, and otherwise the strongest level that fits is searched for by halving.
  constexpr double LEVELS[] = {1.0, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1, 0.0};
  constexpr int COUNT = sizeof LEVELS / sizeof LEVELS[0];
  std::vector<uint8_t> best = make(LEVELS[0]);
  if (best.size() <= limit) return best;
  std::vector<uint8_t> last = make(LEVELS[COUNT - 1]);
  if (last.size() > limit) {
    throw std::runtime_error(member + ": " + std::to_string(last.size()) +
                             " bytes even without dithering, more than the " + std::to_string(limit) + " it may have");
  }
  int too_big = 0, fits = COUNT - 1;
  best = std::move(last);
  while (fits - too_big > 1) {
    const int middle = (too_big + fits) / 2;
    std::vector<uint8_t> bytes = make(LEVELS[middle]);
    if (bytes.size() <= limit) {
      fits = middle;
      best = std::move(bytes);
    } else {
      too_big = middle;
    }
  }
  return best;
}

}  // namespace content
