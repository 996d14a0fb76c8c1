#include "assets/nvf.h"

#include <cstring>

#include "assets/pp20.h"
#include "assets/working_buffers.h"

namespace {

constexpr uint32_t HEADER_BYTES = 3;  // type, frame count

int16_t read_i16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
uint32_t read_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Where frame n lies in the container and what size it reports. Offsets are summed in 64 bits, so that
// no sum wraps round into the container.
struct StoredFrame {
  int16_t width;
  int16_t height;
  uint64_t offset;
  uint64_t length;
};

// The stored length of a frame under layouts 0 and 1: the full product, as a 32-bit number.
uint32_t pixel_count(int16_t width, int16_t height) {
  return static_cast<uint32_t>(static_cast<int32_t>(width) * static_cast<int32_t>(height));
}

// Locates frame n (0 <= n < count) by the size table of the layout; the table is known to lie inside
// the container.
StoredFrame locate(const uint8_t* source, uint8_t layout, int16_t count, int16_t n) {
  const uint8_t* table = source + HEADER_BYTES;
  StoredFrame f{};
  switch (layout) {
    case 0:
      f.width = read_i16(table);
      f.height = read_i16(table + 2);
      f.length = pixel_count(f.width, f.height);
      f.offset = HEADER_BYTES + 4 + static_cast<uint64_t>(n) * f.length;
      break;
    case 1:
      f.offset = HEADER_BYTES + 4 * static_cast<uint64_t>(count);
      for (int16_t i = 0; i < n; ++i) f.offset += pixel_count(read_i16(table + 4 * i), read_i16(table + 4 * i + 2));
      f.width = read_i16(table + 4 * n);
      f.height = read_i16(table + 4 * n + 2);
      f.length = pixel_count(f.width, f.height);
      break;
    case 2:
      f.width = read_i16(table);
      f.height = read_i16(table + 2);
      f.offset = HEADER_BYTES + 4 + 4 * static_cast<uint64_t>(count);
      for (int16_t i = 0; i < n; ++i) f.offset += read_u32(table + 4 + 4 * i);
      f.length = read_u32(table + 4 + 4 * n);
      break;
    default:
      f.offset = HEADER_BYTES + 8 * static_cast<uint64_t>(count);
      for (int16_t i = 0; i < n; ++i) f.offset += read_u32(table + 8 * i + 4);
      f.width = read_i16(table + 8 * n);
      f.height = read_i16(table + 8 * n + 2);
      f.length = read_u32(table + 8 * n + 4);
      break;
  }
  return f;
}

uint64_t size_table_bytes(uint8_t layout, int16_t count) {
  const uint64_t entries = static_cast<uint64_t>(count);
  switch (layout) {
    case 0:
      return 4;
    case 1:
      return 4 * entries;
    case 2:
      return 4 + 4 * entries;
    default:
      return 8 * entries;
  }
}

}  // namespace

bool decode_nvf_frame(NvfRequest& request) {
  if (request.source_length < HEADER_BYTES) return false;
  const uint8_t* source = request.source;
  const uint8_t layout = source[0] & NVF_LAYOUT_MASK;
  const int16_t count = read_i16(source + 1);
  if (layout > 3 || count <= 0) return false;

  if (request.frame < 0) request.frame = 0;
  if (request.frame > count - 1) request.frame = static_cast<int16_t>(count - 1);

  if (HEADER_BYTES + size_table_bytes(layout, count) > request.source_length) return false;
  const StoredFrame f = locate(source, layout, count, request.frame);
  // The frame must lie inside the container, its pixels must fit the destination, and its stored bytes
  // must fit where they are put: behind the margin for the decrunch, at dest itself when kept raw.
  const uint64_t room = request.dest_room;
  const uint64_t stored_room = request.keep_raw ? room : room + BUFFER_MARGIN;
  if (f.offset + f.length > request.source_length || f.length > stored_room) return false;
  if (f.width < 0 || f.height < 0 || static_cast<uint64_t>(f.width) * static_cast<uint64_t>(f.height) > room) {
    return false;
  }

  uint8_t* margin = request.dest - BUFFER_MARGIN;
  const auto length = static_cast<uint32_t>(f.length);
  std::memmove(margin, source + f.offset, length);
  bool decoded = true;
  if (request.keep_raw) {
    std::memmove(request.dest, margin, length);
  } else {
    decoded = pp20_decrunch(request.dest, request.dest_room, margin, length) == Pp20Status::OK;
  }
  *request.width_out = f.width;
  *request.height_out = f.height;
  return decoded;
}
