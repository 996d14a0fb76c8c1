// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fields appended to or patched into a byte buffer, for the file headers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/little_endian.h"

namespace audio {

inline void append_u8(std::vector<uint8_t>& out, uint8_t value) { out.push_back(value); }
using pc::append_u16;
using pc::append_u32;
using pc::put_u32;

inline void append_text(std::vector<uint8_t>& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
}
inline void append_bytes(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
  out.reserve(out.size() + bytes.size());
  for (uint8_t byte : bytes) out.push_back(byte);
}

}  // namespace audio
