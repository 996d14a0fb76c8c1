#include "packing.h"

#include <stdexcept>

#include "tools/nvf_builder.h"

namespace content {

Indexed reduce(const Picture& picture, const Palette& palette, double dither, uint8_t keyed_index, int first_usable) {
  return {picture.width, picture.height, remap(picture, palette, dither, keyed_index, first_usable)};
}

std::vector<uint8_t> nvf_member(const std::vector<Indexed>& frames, const Palette& palette) {
  std::vector<tools::NvfFrame> nvf;
  for (const Indexed& f : frames) nvf.push_back({f.width, f.height, f.pixels});
  return tools::build_nvf(3, nvf, dac_bytes(palette));
}

std::vector<uint8_t> strongest_dither_within(uint32_t limit, const std::string& member,
                                             const std::function<std::vector<uint8_t>(double)>& make) {
  size_t smallest = 0;
  for (double dither : {1.0, 0.85, 0.7, 0.55, 0.4, 0.25, 0.1, 0.0}) {
    std::vector<uint8_t> bytes = make(dither);
    if (bytes.size() <= limit) return bytes;
    smallest = bytes.size();
  }
  throw std::runtime_error(member + ": " + std::to_string(smallest) + " bytes even without dithering, more than the " +
                           std::to_string(limit) + " it may have");
}

}  // namespace content
