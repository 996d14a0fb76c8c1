// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_stream_writer.h"

#include <algorithm>

namespace formats {
namespace {

constexpr uint8_t TAG[4] = {'P', 'P', '2', '0'};
constexpr uint32_t HEADER_BYTES = 8;
constexpr uint32_t TRAILER_BYTES = 4;

// The bits of a parse in the order the decruncher takes them (numbers most significant bit first), and
// after every group of writes how many bits had been taken and how many bytes written.
struct Encoding {
  struct Write {
    uint64_t bits_taken;
    uint32_t bytes_written;
  };
  std::vector<uint8_t> bits;
  std::vector<Write> writes;

  void put(uint32_t value, uint32_t width) {
    for (uint32_t bit = width; bit-- > 0;) bits.push_back(static_cast<uint8_t>(value >> bit & 1));
  }
  void wrote(uint32_t bytes) {
    const uint32_t before = writes.empty() ? 0 : writes.back().bytes_written;
    writes.push_back({bits.size(), before + bytes});
  }
};

Encoding encode(std::span<const uint8_t> ordered, const Pp20Parse& parse, const Pp20Table& table) {
  Encoding out;
  uint32_t position = 0;
  for (const Pp20Iteration& it : parse.iterations) {
    out.put(it.literals == 0 ? 1 : 0, 1);
    if (it.literals > 0) {
      uint32_t rest = it.literals - 1;
      for (; rest >= 3; rest -= 3) out.put(3, 2);
      out.put(rest, 2);
      for (uint32_t k = 0; k < it.literals; ++k) {
        out.put(ordered[position++], 8);
        out.wrote(1);
      }
    }
    if (it.match_length == 0) continue;
    const uint32_t offset = it.match_distance - 1;
    if (it.match_length < 5) {
      out.put(it.match_length - 2, 2);
      out.put(offset, table[it.match_length - 2]);
    } else {
      out.put(3, 2);
      const bool short_offset = it.match_distance <= 128;
      out.put(short_offset ? 0 : 1, 1);
      out.put(offset, short_offset ? 7 : table[3]);
      uint32_t rest = it.match_length - 5;
      for (; rest >= 7; rest -= 7) out.put(7, 3);
      out.put(rest, 3);
    }
    position += it.match_length;
    out.wrote(it.match_length);
  }
  // The final flag bit after a closing match (see Pp20Parser).
  if (!parse.iterations.empty() && parse.iterations.back().match_length > 0) out.put(1, 1);
  return out;
}

void put_be32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

}  // namespace

std::vector<uint8_t> pp20_write_stream(std::span<const uint8_t> ordered, const Pp20Parse& parse, const Pp20Table& table,
                                       uint32_t padding) {
  const std::vector<uint8_t> bits = encode(ordered, parse, table).bits;
  const std::size_t words = (bits.size() + 31) / 32;
  const auto skip = static_cast<uint32_t>(32 * words - bits.size());

  std::vector<uint8_t> stream(HEADER_BYTES + padding + 4 * words + TRAILER_BYTES, 0);
  std::copy(std::begin(TAG), std::end(TAG), stream.begin());
  std::copy(table.begin(), table.end(), stream.begin() + 4);
  // Bit q of the words, the skipped bits included, is bit q % 32 of word q / 32; word 0 lies just below
  // the trailer and the words go down from there.
  const std::size_t trailer = stream.size() - TRAILER_BYTES;
  for (std::size_t w = 0; w < words; ++w) {
    uint32_t word = 0;
    for (uint32_t b = 0; b < 32; ++b) {
      const std::size_t q = 32 * w + b;
      if (q >= skip && bits[q - skip]) word |= 1u << b;
    }
    put_be32(stream.data() + trailer - 4 * (w + 1), word);
  }
  const auto size = static_cast<uint32_t>(ordered.size());
  stream[trailer] = static_cast<uint8_t>(size >> 16);
  stream[trailer + 1] = static_cast<uint8_t>(size >> 8);
  stream[trailer + 2] = static_cast<uint8_t>(size);
  stream[trailer + 3] = static_cast<uint8_t>(skip);
  return stream;
}

// A write is safe when the bytes still to write below it are at least the unread words plus the tag and
// table in front of them, less the margin. The unread words are the whole words among the bits to come.
uint32_t pp20_margin_needed(std::span<const uint8_t> ordered, const Pp20Parse& parse, const Pp20Table& table) {
  const Encoding encoding = encode(ordered, parse, table);
  const auto total = static_cast<int64_t>(encoding.bits.size());
  const auto size = static_cast<int64_t>(ordered.size());
  int64_t worst = 0;
  for (const Encoding::Write& w : encoding.writes) {
    const int64_t unread = 4 * ((total - static_cast<int64_t>(w.bits_taken)) / 32);
    worst = std::max(worst, int64_t{HEADER_BYTES} + unread - (size - w.bytes_written));
  }
  return static_cast<uint32_t>(worst);
}

}  // namespace formats
