// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The optimal parse of a PP20 stream: the decruncher's loop iterations (an optional literal run, then a
// match unless the output ends with the run) that code the data in the fewest bits under a table, with
// the bits costed exactly as they are written.
//
// Positions count bytes in the order the decruncher produces them, from the last byte of the data down:
// position i is data[size - 1 - i]. A match at position i copies from `distance` positions before it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/pp20/pp20_match_finder.h"
#include "formats/pp20/pp20_presets.h"

namespace formats {

struct Pp20Iteration {
  uint32_t literals;      // 0: the iteration starts with the flag bit 1 and has no run
  uint32_t match_length;  // 0: the output ends with this iteration's run
  uint32_t match_distance;
};

struct Pp20Parse {
  std::vector<Pp20Iteration> iterations;
  uint64_t bits = 0;  // the bitstream's length without the skipped bits
};

// What an in-place decrunch allows. The stream sits 8 bytes below its output with `padding` unread bytes
// between its efficiency table and its bitstream; a write must not reach a stream word still to be read,
// unless it lands in the padding below them. Padding 0 is the plain in-place placement.
struct Pp20InPlace {
  bool required = true;
  uint32_t padding = 0;
};

// The decruncher's order of the data: the bytes reversed.
std::vector<uint8_t> pp20_decrunch_order(std::span<const uint8_t> data);

class Pp20Parser {
 public:
  // `ordered` is the data in decrunch order; `matches` were found on it.
  Pp20Parser(std::span<const uint8_t> ordered, const Pp20MatchFinder& matches, const Pp20Table& table,
             Pp20InPlace in_place);

  // The cheapest parse, or none when no parse keeps the in-place rule.
  std::optional<Pp20Parse> cheapest() const;
  // A parse whose bitstream takes between `min_bits` and `max_bits` bits: the data after an opening
  // literal run of the right length coded as cheaply as possible. None when no run length gives it.
  std::optional<Pp20Parse> within(uint64_t min_bits, uint64_t max_bits) const;

 private:
  struct Best {
    uint32_t cost;
    uint32_t length;
    uint32_t distance;
  };
  void solve(const Pp20MatchFinder& matches, const Pp20Table& table);
  Pp20Parse follow(uint32_t opening_run) const;

  bool allowed(uint32_t position, uint64_t bits_left) const;

  uint32_t size_;
  Pp20InPlace in_place_;
  std::vector<Best> match_;                          // the cheapest match and what follows it, per position
  std::vector<uint32_t> after_match_;                // bits from a position that follows a match (or the start)
  std::vector<uint8_t> starts_run_;                  // there: a run is cheaper than a match
  std::vector<std::array<uint32_t, 3>> in_run_;      // bits from a position inside a run, by its length mod 3
  std::vector<std::array<uint8_t, 3>> run_goes_on_;  // there: the run takes this byte as well
};

// Bits a literal run of `count` bytes takes after its flag: the length codes and the bytes.
uint32_t pp20_run_bits(uint32_t count);

}  // namespace formats
