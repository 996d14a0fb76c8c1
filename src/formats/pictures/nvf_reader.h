// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the size table of an NVF container, for the tools: where each frame lies and what size it has.
// The show's own decoder (decode_nvf_frame) turns the frames into pixels.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace formats {

class NvfFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct NvfFrameInfo {
  int width;
  int height;
  uint64_t offset;  // of the stored frame, from the container's first byte
  uint64_t length;  // stored bytes
};

struct NvfContents {
  uint8_t type;  // the type byte; its low 7 bits are the layout
  int layout;
  std::vector<NvfFrameInfo> frames;
  uint64_t frames_end;  // offset just after the last stored frame; the palette lies at the member's end
};

// Throws NvfFormatError with a sentence that says what is wrong (unknown layout, no frames, a table or
// frame that runs past the end).
NvfContents read_nvf(std::span<const uint8_t> container);
// The same, or none where read_nvf throws: for checks that leave the container's own faults to another.
std::optional<NvfContents> read_nvf_if_valid(std::span<const uint8_t> container);

// A size as messages give it: "320 x 200".
std::string size_text(int width, int height);

}  // namespace formats
