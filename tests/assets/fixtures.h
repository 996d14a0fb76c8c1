// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small synthetic assets for the tests: archives, NVF containers and pictures that compress into PP20
// streams safe to decrunch in place.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "pc/little_endian.h"
#include "pp20_writer.h"

namespace assets_test {

struct Member {
  std::string name;  // up to 12 characters, NUL-padded in the entry
  std::vector<uint8_t> bytes;
};

using pc::append_u16;
using pc::append_u32;

// The 800-byte directory, then the members in order; every entry after the last member carries its end.
inline std::vector<uint8_t> archive(const std::vector<Member>& members) {
  std::vector<uint8_t> dir;
  std::vector<uint8_t> data;
  for (std::size_t i = 0; i < 50; ++i) {
    char name[12] = {};
    if (i < members.size())
      std::memcpy(name, members[i].name.data(), std::min<std::size_t>(12, members[i].name.size()));
    dir.insert(dir.end(), name, name + 12);
    append_u32(dir, static_cast<uint32_t>(800 + data.size()));
    if (i < members.size()) data.insert(data.end(), members[i].bytes.begin(), members[i].bytes.end());
  }
  dir.insert(dir.end(), data.begin(), data.end());
  return dir;
}

// Bytes that differ from position to position and from member to member.
inline std::vector<uint8_t> pattern(std::size_t size, uint8_t seed) {
  std::vector<uint8_t> out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(i * 7 + i / 251 + seed);
  return out;
}

// A picture of rows of one colour each (rows of three or more pixels compress well).
inline std::vector<uint8_t> picture(int width, int height, uint8_t seed) {
  std::vector<uint8_t> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::memset(out.data() + static_cast<std::size_t>(y) * width, static_cast<uint8_t>(seed + y / 3), width);
  }
  return out;
}

struct NvfFrame {
  int16_t width;
  int16_t height;
  std::vector<uint8_t> stored;
};

// An NVF container with the given type byte (layout in bits 0 to 6) and frames, then the palette.
inline std::vector<uint8_t> nvf(uint8_t type, const std::vector<NvfFrame>& frames,
                                std::span<const uint8_t> palette = {}) {
  std::vector<uint8_t> out = {type};
  append_u16(out, static_cast<uint16_t>(frames.size()));
  const uint8_t layout = type & 0x7F;
  if (layout == 0 || layout == 2) {
    append_u16(out, static_cast<uint16_t>(frames.at(0).width));
    append_u16(out, static_cast<uint16_t>(frames.at(0).height));
  }
  for (const NvfFrame& f : frames) {
    if (layout == 1 || layout == 3) {
      append_u16(out, static_cast<uint16_t>(f.width));
      append_u16(out, static_cast<uint16_t>(f.height));
    }
    if (layout >= 2) append_u32(out, static_cast<uint32_t>(f.stored.size()));
  }
  for (const NvfFrame& f : frames) out.insert(out.end(), f.stored.begin(), f.stored.end());
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

inline NvfFrame packed_frame(int16_t width, int16_t height, uint8_t seed) {
  return {width, height, pp20_test::run_length_stream(picture(width, height, seed))};
}
inline NvfFrame raw_frame(int16_t width, int16_t height, uint8_t seed) {
  return {width, height, pattern(static_cast<std::size_t>(width) * height, seed)};
}

}  // namespace assets_test
