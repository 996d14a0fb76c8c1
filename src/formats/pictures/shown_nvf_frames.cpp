// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pictures/shown_nvf_frames.h"

#include <algorithm>

#include "assets/nvf.h"
#include "assets/working_buffers.h"

namespace formats {

ShownNvfFrames::ShownNvfFrames(std::span<const uint8_t> container)
    : container_(container), buffer_(BUFFER_MARGIN + FRAME_BYTES) {}

std::optional<DecodedNvfFrame> ShownNvfFrames::decode(int16_t frame) {
  uint8_t* pixels = buffer_.data() + BUFFER_MARGIN;
  int16_t width = 0, height = 0;
  NvfRequest request{pixels,
                     container_.data(),
                     frame,
                     0,
                     &width,
                     &height,
                     static_cast<uint32_t>(std::min<size_t>(container_.size(), UINT32_MAX)),
                     FRAME_BYTES};
  if (!decode_nvf_frame(request)) return std::nullopt;
  // A frame that decodes has a size of 0 or more on each side, within the frame's bytes.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  return DecodedNvfFrame{width, height, std::vector<uint8_t>(pixels, pixels + count)};
}

}  // namespace formats
