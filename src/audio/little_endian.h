/*
 * Builds byte buffers by shifting values out lowest byte first, so the result does not depend on
 * the host's byte order. The append functions grow the vector; put_u32 overwrites bytes already in
 * it.
 */
#pragma once
// Little-endian fields appended to or patched into a byte buffer, for the file headers.
#include <cstdint>
#include <string_view>
#include <vector>

namespace audio {

inline void append_u8(std::vector<uint8_t>& out, uint8_t value) { out.push_back(value); }
inline void append_u16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// Low half first: 0x12345678 is stored as 78 56 34 12.
inline void append_u32(std::vector<uint8_t>& out, uint32_t value) {
  append_u16(out, static_cast<uint16_t>(value));
  append_u16(out, static_cast<uint16_t>(value >> 16));
}
inline void append_text(std::vector<uint8_t>& out, std::string_view text) {
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
}
inline void append_bytes(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
  out.reserve(out.size() + bytes.size());
  for (uint8_t byte : bytes) out.push_back(byte);
}
// Needs offset + 4 <= out.size(), since nothing is checked or grown here.
inline void put_u32(std::vector<uint8_t>& out, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace audio
