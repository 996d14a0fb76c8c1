// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pictures/nvf_reader.h"

#include <string>

#include "assets/nvf.h"

namespace formats {

// The table gives lengths but no offsets, so each frame's place is the end of the frame before it,
// starting just after the table.
NvfContents read_nvf(std::span<const uint8_t> container) {
  if (container.size() < NVF_HEADER_BYTES) throw NvfFormatError("it is too short for an NVF header (3 bytes)");
  NvfContents contents{container[0], container[0] & NVF_LAYOUT_MASK, {}, 0};
  if (contents.layout > 3) {
    throw NvfFormatError("its layout " + std::to_string(contents.layout) + " is not one of 0 to 3");
  }
  // Little-endian and signed: bytes 5, 0 give 5 frames, while 255, 255 give -1 and are refused.
  const int16_t count = static_cast<int16_t>(container[1] | container[2] << 8);
  if (count <= 0) throw NvfFormatError("it holds no frames (count " + std::to_string(count) + ")");
  const uint64_t first = nvf_frames_start(static_cast<uint8_t>(contents.layout), count);
  // Must come before the loop, as nvf_size_entry gets only a pointer and cannot know where the
  // container ends.
  if (first > container.size()) throw NvfFormatError("its size table runs past its end");

  uint64_t offset = first;
  for (int16_t n = 0; n < count; ++n) {
    const NvfSizeEntry e = nvf_size_entry(container.data(), static_cast<uint8_t>(contents.layout), n);
    const NvfFrameInfo f{e.width, e.height, offset, e.length};
    // A frame may end exactly at the container's end; bytes left after the last one are no error,
    // since the palette lies there.
    if (f.offset + f.length > container.size()) {
      throw NvfFormatError("frame " + std::to_string(n) + " runs past its end");
    }
    offset += f.length;
    contents.frames.push_back(f);
  }
  contents.frames_end = offset;
  return contents;
}

std::optional<NvfContents> read_nvf_if_valid(std::span<const uint8_t> container) {
  try {
    return read_nvf(container);
  } catch (const NvfFormatError&) {
    return std::nullopt;
  }
}

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace formats
