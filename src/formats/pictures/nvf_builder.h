// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds NVF containers: the type byte, the frame count, the size table of the layout, the frames as PP20
// streams that decrunch in place, and the palette at the end.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "formats/pp20/pp20_presets.h"

namespace formats {

inline constexpr uint32_t NVF_FRAME_LIMIT = 64000;  // the show decodes every frame into 64000 bytes
inline constexpr int NVF_MAX_FRAMES = 32767;

struct NvfFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height, rows top first
};

// The container cannot be built; the message names the frame and what is wrong.
class NvfBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Layouts 0 and 2 share one width and height among the frames; layouts 0 and 1 store each frame in exactly
// width x height bytes, which only data with some redundancy fits (see pp20_crunch_to_length). `palette`
// (3 bytes a colour) is appended as it is. With no preset, each frame gets the one that packs it smallest.
std::vector<uint8_t> build_nvf(int layout, const std::vector<NvfFrame>& frames, std::span<const uint8_t> palette,
                               std::optional<Pp20Preset> preset = std::nullopt);

// The same a frame at a time: each is checked and crunched as it is added, so that only the crunched
// frames are held, never the pixels of them all.
class NvfBuilder {
 public:
  // Throws NvfBuildError for a layout that is not one of 0 to 3.
  NvfBuilder(int layout, std::optional<Pp20Preset> preset);
  // Throws NvfBuildError naming the frame (by its number among those added) when it cannot be stored.
  void add(const NvfFrame& frame);
  // The container's bytes so far, without the palette.
  uint64_t size() const { return size_; }
  // Throws NvfBuildError when no frame was added.
  std::vector<uint8_t> finish(std::span<const uint8_t> palette) const;

 private:
  struct Stored {
    int width, height;
    std::vector<uint8_t> stream;
  };
  int layout_;
  std::optional<Pp20Preset> preset_;
  std::vector<Stored> frames_;
  NvfFrame first_;  // its size, which layouts 0 and 2 give every frame
  uint64_t size_ = 0;
};

}  // namespace formats
