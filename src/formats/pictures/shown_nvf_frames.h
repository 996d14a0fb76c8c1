// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames of an NVF container decoded as the show decodes them: by the show's own decoder, into the
// 64000 bytes of a frame behind the 8-byte margin in which each stream is decrunched in place. What the
// tools extract and the checks look at is then what the screen would get.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace formats {

struct DecodedNvfFrame {
  int width;
  int height;
  std::vector<uint8_t> pixels;  // width x height
};

class ShownNvfFrames {
 public:
  explicit ShownNvfFrames(std::span<const uint8_t> container);

  // None when the show's decoder refuses the frame or its stream does not decrunch. A frame may have no
  // pixels (a width or height of 0).
  std::optional<DecodedNvfFrame> decode(int16_t frame);

 private:
  std::span<const uint8_t> container_;
  std::vector<uint8_t> buffer_;  // the margin and the frame, used again for every frame
};

}  // namespace formats
