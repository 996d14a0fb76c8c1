// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/nvf.h"

#include <cstring>

#include "assets/pp20.h"
#include "assets/working_buffers.h"
#include "pc/little_endian.h"

namespace {

constexpr uint32_t HEADER_BYTES = NVF_HEADER_BYTES;

int16_t read_i16(const uint8_t* p) { return static_cast<int16_t>(pc::read_u16(p)); }
using pc::read_u32;

// The stored length of a frame under layouts 0 and 1: the full product, as a 32-bit number.
uint32_t pixel_count(int16_t width, int16_t height) {
  return static_cast<uint32_t>(static_cast<int32_t>(width) * static_cast<int32_t>(height));
}

}  // namespace

uint64_t nvf_frames_start(uint8_t layout, int16_t count) {
  const uint64_t entries = static_cast<uint64_t>(count);
  switch (layout) {
    case 0:
      return HEADER_BYTES + 4;
    case 1:
      return HEADER_BYTES + 4 * entries;
    case 2:
      return HEADER_BYTES + 4 + 4 * entries;
    default:
      return HEADER_BYTES + 8 * entries;
  }
}

NvfSizeEntry nvf_size_entry(const uint8_t* container, uint8_t layout, int16_t n) {
  const uint8_t* table = container + HEADER_BYTES;
  NvfSizeEntry e{};
  switch (layout) {
    case 0:
      e.width = read_i16(table);
      e.height = read_i16(table + 2);
      e.length = pixel_count(e.width, e.height);
      break;
    case 1:
      e.width = read_i16(table + 4 * n);
      e.height = read_i16(table + 4 * n + 2);
      e.length = pixel_count(e.width, e.height);
      break;
    case 2:
      e.width = read_i16(table);
      e.height = read_i16(table + 2);
      e.length = read_u32(table + 4 + 4 * n);
      break;
    default:
      e.width = read_i16(table + 8 * n);
      e.height = read_i16(table + 8 * n + 2);
      e.length = read_u32(table + 8 * n + 4);
      break;
  }
  return e;
}

bool decode_nvf_frame(NvfRequest& request) {
  if (request.source_length < HEADER_BYTES) return false;
  const uint8_t* source = request.source;
  const uint8_t layout = source[0] & NVF_LAYOUT_MASK;
  const int16_t count = read_i16(source + 1);
  if (layout > 3 || count <= 0) return false;

  if (request.frame < 0) request.frame = 0;
  if (request.frame > count - 1) request.frame = static_cast<int16_t>(count - 1);

  const uint64_t frames_start = nvf_frames_start(layout, count);
  if (frames_start > request.source_length) return false;
  // The frames lie back to back; offsets are summed in 64 bits, so that no sum wraps round into the
  // container.
  uint64_t offset = frames_start;
  for (int16_t i = 0; i < request.frame; ++i) offset += nvf_size_entry(source, layout, i).length;
  const NvfSizeEntry f = nvf_size_entry(source, layout, request.frame);
  // The frame must lie inside the container, its pixels must fit the destination, and its stored bytes
  // must fit where they are put: behind the margin for the decrunch, at dest itself when kept raw.
  const uint64_t room = request.dest_room;
  const uint64_t stored_room = request.keep_raw ? room : room + BUFFER_MARGIN;
  if (offset + f.length > request.source_length || f.length > stored_room) return false;
  if (f.width < 0 || f.height < 0 || static_cast<uint64_t>(f.width) * static_cast<uint64_t>(f.height) > room) {
    return false;
  }

  uint8_t* margin = request.dest - BUFFER_MARGIN;
  const auto length = static_cast<uint32_t>(f.length);
  std::memmove(margin, source + offset, length);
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
