#include "formats/pictures/nvf_builder.h"

#include <string>

#include "formats/pp20/pp20_cruncher.h"
#include "pc/little_endian.h"

namespace formats {
namespace {

std::string frame_name(std::size_t n) { return "frame " + std::to_string(n); }

void check_frame(std::size_t n, const NvfFrame& f, const NvfFrame& first, bool shared_size) {
  if (f.width <= 0 || f.height <= 0 || f.width > 32767 || f.height > 32767) {
    throw NvfBuildError(frame_name(n) + " has no valid size (" + std::to_string(f.width) + " x " +
                        std::to_string(f.height) + ")");
  }
  if (static_cast<uint64_t>(f.width) * static_cast<uint64_t>(f.height) > NVF_FRAME_LIMIT) {
    throw NvfBuildError(frame_name(n) + " has " + std::to_string(f.width) + " x " + std::to_string(f.height) +
                        " pixels, more than the " + std::to_string(NVF_FRAME_LIMIT) + " the show decodes");
  }
  if (f.pixels.size() != static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height)) {
    throw NvfBuildError(frame_name(n) + " does not hold width x height pixels");
  }
  if (shared_size && (f.width != first.width || f.height != first.height)) {
    throw NvfBuildError(frame_name(n) + " is " + std::to_string(f.width) + " x " + std::to_string(f.height) +
                        ", but this layout gives every frame the size of frame 0 (" + std::to_string(first.width) +
                        " x " + std::to_string(first.height) + ")");
  }
}

// A frame stored in exactly width x height bytes, with the preset asked for or the first that fits.
std::vector<uint8_t> crunch_to_pixel_count(const NvfFrame& f, std::optional<Pp20Preset> preset) {
  const auto length = static_cast<uint32_t>(f.pixels.size());
  std::string refusal;
  for (const Pp20Preset& candidate : PP20_PRESETS) {
    if (preset && preset->table != candidate.table) continue;
    try {
      return pp20_crunch_to_length(f.pixels, candidate, length).stream;
    } catch (const Pp20CrunchRefused& e) {
      refusal = e.what();
    }
  }
  throw Pp20CrunchRefused(refusal);
}

}  // namespace

std::vector<uint8_t> build_nvf(int layout, const std::vector<NvfFrame>& frames, std::span<const uint8_t> palette,
                               std::optional<Pp20Preset> preset) {
  if (layout < 0 || layout > 3) throw NvfBuildError("layout " + std::to_string(layout) + " is not one of 0 to 3");
  if (frames.empty()) throw NvfBuildError("a container needs at least one frame");
  if (frames.size() > NVF_MAX_FRAMES) {
    throw NvfBuildError(std::to_string(frames.size()) + " frames are more than a container counts (" +
                        std::to_string(NVF_MAX_FRAMES) + ")");
  }
  const bool shared_size = layout == 0 || layout == 2;
  const bool pixel_count_stored = layout < 2;

  std::vector<std::vector<uint8_t>> stored;
  for (std::size_t n = 0; n < frames.size(); ++n) {
    check_frame(n, frames[n], frames[0], shared_size);
    try {
      stored.push_back(pixel_count_stored ? crunch_to_pixel_count(frames[n], preset)
                                          : pp20_crunch(frames[n].pixels, preset).stream);
    } catch (const Pp20CrunchRefused& e) {
      throw NvfBuildError(frame_name(n) + ": " + e.what());
    }
  }

  std::vector<uint8_t> out{static_cast<uint8_t>(layout)};
  pc::append_u16(out, static_cast<uint16_t>(frames.size()));
  if (shared_size) {
    pc::append_u16(out, static_cast<uint16_t>(frames[0].width));
    pc::append_u16(out, static_cast<uint16_t>(frames[0].height));
  }
  for (std::size_t n = 0; n < frames.size(); ++n) {
    if (!shared_size) {
      pc::append_u16(out, static_cast<uint16_t>(frames[n].width));
      pc::append_u16(out, static_cast<uint16_t>(frames[n].height));
    }
    if (layout >= 2) pc::append_u32(out, static_cast<uint32_t>(stored[n].size()));
  }
  for (const auto& s : stored) out.insert(out.end(), s.begin(), s.end());
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

}  // namespace formats
