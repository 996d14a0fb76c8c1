// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/pp20.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

constexpr uint32_t HEADER_BYTES = 8;  // tag and efficiency table
constexpr uint32_t TRAILER_BYTES = 4;
constexpr uint32_t WORD_BITS = 32;
// As the original: only the low 16 bits of an offset count, however many bits the stream gives it.
constexpr uint32_t OFFSET_BITS_USED = 16;
constexpr unsigned LONG_MATCH_SHORT_OFFSET_BITS = 7;

// The stream word at p with its bits reversed. The decruncher takes each word's bits from bit 0 up and
// builds numbers most significant bit first; reversed, the stream reads like any MSB-first bitstream.
// The bytes are loaded in little-endian order (which reverses their order) and then each byte is reversed.
inline uint32_t reversed_word(const uint8_t* p) {
  uint32_t w = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
               static_cast<uint32_t>(p[3]) << 24;
  w = ((w >> 1) & 0x55555555u) | ((w & 0x55555555u) << 1);
  w = ((w >> 2) & 0x33333333u) | ((w & 0x33333333u) << 2);
  return ((w >> 4) & 0x0F0F0F0Fu) | ((w & 0x0F0F0F0Fu) << 4);
}

// Bits not yet taken sit at the top of `bits`, `count` of them. Words are loaded from the trailer down to
// the first word after the efficiency table; past that the reader supplies zero bits and marks itself
// exhausted, which the decruncher checks before it trusts what it read.
struct BitReader {
  uint64_t bits = 0;
  uint32_t count = 0;
  const uint8_t* next;         // the next word to load lies just below this
  const uint8_t* const first;  // the lowest word of the bitstream
  bool exhausted = false;

  // Takes an n-bit number, 0 <= n <= 32, first bit taken most significant.
  inline uint32_t take(uint32_t n) {
    if (count < n) {
      if (next - first >= 4) {
        next -= 4;
        bits |= static_cast<uint64_t>(reversed_word(next)) << (WORD_BITS - count);
      } else {
        exhausted = true;
      }
      count += WORD_BITS;
    }
    // The double shift keeps n = 0 defined.
    auto value = static_cast<uint32_t>((bits >> 1) >> (63 - n));
    bits <<= n;
    count -= n;
    return value;
  }

  // An offset of `width` bits, of which only the last 16 taken are kept.
  inline uint32_t take_offset(uint32_t width) {
    if (width > OFFSET_BITS_USED) [[unlikely]] {
      for (uint32_t excess = width - OFFSET_BITS_USED; excess; excess -= std::min(excess, WORD_BITS)) {
        take(std::min(excess, WORD_BITS));
      }
      width = OFFSET_BITS_USED;
    }
    return take(width);
  }
};

}  // namespace

int32_t pp20_declared_length(const uint8_t* source, uint32_t source_length) {
  if (source_length < HEADER_BYTES + TRAILER_BYTES) return -1;
  const uint8_t* trailer = source + source_length - TRAILER_BYTES;
  return static_cast<int32_t>(trailer[0]) << 16 | static_cast<int32_t>(trailer[1]) << 8 | trailer[2];
}

Pp20Status pp20_decrunch(uint8_t* destination, uint32_t destination_room, const uint8_t* source,
                         uint32_t source_length) {
  int32_t declared = pp20_declared_length(source, source_length);
  if (declared < 0) return Pp20Status::TOO_SHORT;
  if (static_cast<uint32_t>(declared) > destination_room) return Pp20Status::TOO_LONG;
  if (declared == 0) return Pp20Status::OK;

  const uint8_t* trailer = source + source_length - TRAILER_BYTES;
  // Everything read from fixed places is read before the output can reach it.
  const uint8_t widths[4] = {source[4], source[5], source[6], source[7]};
  // A skip count above 32 throws away no more than the whole last word.
  const uint32_t skip = std::min<uint32_t>(trailer[3], WORD_BITS);
  BitReader in{.next = trailer, .first = source + HEADER_BYTES};
  if (skip) in.take(skip);

  uint8_t* const start = destination;
  uint8_t* const end = destination + declared;
  uint8_t* out = end;
  for (;;) {
    if (in.take(1) == 0) {
      std::size_t run = 1;
      uint32_t code;
      do {
        code = in.take(2);
        run += code;
      } while (code == 3);
      if (in.exhausted) return Pp20Status::OUT_OF_WORDS;
      if (run > static_cast<std::size_t>(out - start)) return Pp20Status::RUN_BELOW_START;
      do {
        *--out = static_cast<uint8_t>(in.take(8));
      } while (--run);
      if (in.exhausted) return Pp20Status::OUT_OF_WORDS;
      if (out == start) return Pp20Status::OK;
    }

    const uint32_t code = in.take(2);
    uint32_t offset;
    std::size_t length;
    if (code == 3) {
      uint32_t width = in.take(1) ? widths[3] : LONG_MATCH_SHORT_OFFSET_BITS;
      offset = in.take_offset(width);
      length = 5;
      uint32_t more;
      do {
        more = in.take(3);
        length += more;
      } while (more == 7);
    } else {
      offset = in.take_offset(widths[code]);
      length = code + 2;
    }
    if (in.exhausted) return Pp20Status::OUT_OF_WORDS;
    if (offset >= static_cast<std::size_t>(end - out)) return Pp20Status::OFFSET_BEYOND_OUTPUT;
    if (length > static_cast<std::size_t>(out - start)) return Pp20Status::RUN_BELOW_START;
    // Each byte comes from `offset` bytes above the one stored last: offset 0 repeats it. Long runs of
    // one byte and long copies that do not overlap themselves go as one block.
    if (offset == 0 && length >= 8) {
      std::memset(out - length, *out, length);
      out -= length;
    } else if (length >= 16 && offset + 1 >= length) {
      out -= length;
      std::memcpy(out, out + offset + 1, length);
    } else {
      do {
        --out;
        *out = out[offset + 1];
      } while (--length);
    }
    if (out == start) return Pp20Status::OK;
  }
}

const char* pp20_status_text(Pp20Status status) {
  switch (status) {
    case Pp20Status::OK:
      return "decrunched completely";
    case Pp20Status::TOO_SHORT:
      return "the stream is shorter than its 12 bytes of header and trailer";
    case Pp20Status::TOO_LONG:
      return "the stream declares more bytes than the destination can hold";
    case Pp20Status::OUT_OF_WORDS:
      return "the bitstream ends before the output is complete";
    case Pp20Status::RUN_BELOW_START:
      return "a run would write below the start of the output";
    case Pp20Status::OFFSET_BEYOND_OUTPUT:
      return "a match refers to bytes above the output written so far";
  }
  return "unknown status";
}
