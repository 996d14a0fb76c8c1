/*
 * Parses the header and size table of an NVF container and works out where each frame's stored
 * bytes lie, without decoding them. Frames follow the table back to back, so each offset is the
 * sum of the lengths before it, and one running offset is carried through the loop. Any size that
 * would lead past the end of the container raises NvfFormatError, so a caller that gets a result
 * can slice the container by it.
 */
#include "tools/nvf_reader.h"

#include <string>

#include "assets/nvf.h"

namespace tools {
namespace {

// One type byte, then the frame count as a 16-bit little-endian number.
constexpr uint64_t HEADER_BYTES = 3;

// The cast makes values from 8000h up negative: the bytes FF FF read as -1, which as a frame count
// is refused below.
int read_i16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
uint32_t read_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Bytes of the size table that precedes the frames. For 3 frames the four layouts take 4, 12, 16
// and 24 bytes.
uint64_t table_bytes(int layout, uint64_t count) {
  switch (layout) {
    case 0:
      return 4;
    case 1:
      return 4 * count;
    case 2:
      return 4 + 4 * count;
    default:
      return 8 * count;
  }
}

}  // namespace

NvfContents read_nvf(std::span<const uint8_t> container) {
  if (container.size() < HEADER_BYTES) throw NvfFormatError("it is too short for an NVF header (3 bytes)");
  NvfContents contents{container[0], container[0] & NVF_LAYOUT_MASK, {}, 0};
  if (contents.layout > 3) {
    throw NvfFormatError("its layout " + std::to_string(contents.layout) + " is not one of 0 to 3");
  }
  const int count = read_i16(container.data() + 1);
  if (count <= 0) throw NvfFormatError("it holds no frames (count " + std::to_string(count) + ")");
  const uint64_t first = HEADER_BYTES + table_bytes(contents.layout, static_cast<uint64_t>(count));
  // Must come before the loop, which reads the table without further checks.
  if (first > container.size()) throw NvfFormatError("its size table runs past its end");

  const uint8_t* table = container.data() + HEADER_BYTES;
  uint64_t offset = first;
  for (int n = 0; n < count; ++n) {
    NvfFrameInfo f{};
    switch (contents.layout) {
      case 0:
        f = {read_i16(table), read_i16(table + 2), offset, 0};
        break;
      case 1:
        f = {read_i16(table + 4 * n), read_i16(table + 4 * n + 2), offset, 0};
        break;
      case 2:
        f = {read_i16(table), read_i16(table + 2), offset, read_u32(table + 4 + 4 * n)};
        break;
      default:
        f = {read_i16(table + 8 * n), read_i16(table + 8 * n + 2), offset, read_u32(table + 8 * n + 4)};
        break;
    }
    // Layouts 0 and 1 store every frame in its width x height bytes, as a 32-bit product.
    if (contents.layout < 2) f.length = static_cast<uint32_t>(f.width * f.height);
    // A negative product from the size table turns into a huge unsigned length, so it ends up here
    // too: -1 x 1 becomes 4294967295 bytes.
    if (f.offset + f.length > container.size()) {
      throw NvfFormatError("frame " + std::to_string(n) + " runs past its end");
    }
    offset += f.length;
    contents.frames.push_back(f);
  }
  contents.frames_end = offset;
  return contents;
}

}  // namespace tools
