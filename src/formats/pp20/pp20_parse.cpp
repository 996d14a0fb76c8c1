// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_parse.h"

#include <algorithm>

namespace formats {
namespace {

constexpr uint32_t UNREACHABLE = 0x3FFFFFFF;  // sums of two stay below 2^31
// Lengths up to this are all tried at every position; beyond it only the longest match is, which keeps
// the work per position bounded on long runs of repeated data.
constexpr uint32_t ALL_LENGTHS_UP_TO = 160;
constexpr uint32_t SHORT_OFFSET_BITS = 7;  // long matches may code distances up to 128 in 7 bits
constexpr uint32_t FLAG_BITS = 1;
constexpr uint32_t LENGTH_CODE_BITS = 2;

uint32_t add(uint32_t a, uint32_t b) { return std::min(a + b, UNREACHABLE); }

// Bits of a match after its flag, or UNREACHABLE when the table cannot code the distance.
uint32_t match_bits(uint32_t length, uint32_t distance, const Pp20Table& table) {
  if (length < 5) {
    const uint32_t width = table[length - 2];
    return distance <= (1u << width) ? LENGTH_CODE_BITS + width : UNREACHABLE;
  }
  const uint32_t extension = 3 * ((length - 5) / 7 + 1);
  const uint32_t head = LENGTH_CODE_BITS + 1 + extension;
  if (distance <= (1u << SHORT_OFFSET_BITS)) return head + SHORT_OFFSET_BITS;
  return distance <= (1u << table[3]) ? head + table[3] : UNREACHABLE;
}

}  // namespace

uint32_t pp20_run_bits(uint32_t count) { return LENGTH_CODE_BITS * ((count - 1) / 3 + 1) + 8 * count; }

std::vector<uint8_t> pp20_decrunch_order(std::span<const uint8_t> data) {
  return std::vector<uint8_t>(data.rbegin(), data.rend());
}

Pp20Parser::Pp20Parser(std::span<const uint8_t> ordered, const Pp20MatchFinder& matches, const Pp20Table& table,
                       Pp20InPlace in_place)
    : size_(static_cast<uint32_t>(ordered.size())), in_place_(in_place) {
  solve(matches, table);
}

// A write that leaves `position` bytes produced, with `bits_left` bits of the stream still to come, must
// not land on a stream word that has not been read: the words still unread lie just above the padding,
// the bytes still to write just below the write.
bool Pp20Parser::allowed(uint32_t position, uint64_t bits_left) const {
  if (!in_place_.required) return true;
  const uint64_t below = size_ - position;
  if (below < in_place_.padding) return true;
  return 4 * (bits_left / 32) + in_place_.padding <= below;
}

// Shortest paths from every position to the end, computed from the end back. A literal byte costs 8 bits
// plus 2 for every third byte of its run (the run's length codes), a match its code, offset and length
// extension, and every iteration one flag bit. The run's codes are counted with the bytes, which only ever
// overstates the bits left at a write, so the in-place rule is kept conservatively.
void Pp20Parser::solve(const Pp20MatchFinder& matches, const Pp20Table& table) {
  const uint32_t n = size_;
  match_.assign(n + 1, Best{UNREACHABLE, 0, 0});
  // A stream whose output ends with a match carries one more flag bit, 1 (no run): the show's decruncher
  // stops before it, but decoders that take the next flag before testing for the end need it.
  after_match_.assign(n + 1, 0);
  after_match_[n] = FLAG_BITS;
  starts_run_.assign(n + 1, 0);
  in_run_.assign(n + 1, {0, 0, 0});
  run_goes_on_.assign(n + 1, {0, 0, 0});

  for (uint32_t i = n; i-- > 0;) {
    Best best{UNREACHABLE, 0, 0};
    uint32_t shorter = 1;
    for (const Pp20Match& m : matches.at(i)) {
      const uint32_t tried_up_to = std::min(m.length, ALL_LENGTHS_UP_TO);
      for (uint32_t length = shorter + 1; length <= m.length; ++length) {
        if (length > tried_up_to) length = m.length;
        const uint32_t cost = add(match_bits(length, m.distance, table), after_match_[i + length]);
        if (cost < best.cost) best = {cost, length, m.distance};
      }
      shorter = m.length;
    }
    match_[i] = best;

    const uint32_t by_match = add(FLAG_BITS, best.cost);
    const uint32_t by_run = add(FLAG_BITS + pp20_run_bits(1), in_run_[i + 1][1]);
    starts_run_[i] = by_run < by_match;
    after_match_[i] = std::min(by_match, by_run);

    for (uint32_t phase = 0; phase < 3; ++phase) {
      const uint32_t goes_on = add(8 + (phase == 0 ? LENGTH_CODE_BITS : 0), in_run_[i + 1][(phase + 1) % 3]);
      run_goes_on_[i][phase] = goes_on < best.cost;
      in_run_[i][phase] = std::min(goes_on, best.cost);
    }

    if (i > 0) {
      if (!allowed(i, after_match_[i])) after_match_[i] = UNREACHABLE;
      for (uint32_t& bits : in_run_[i]) {
        if (!allowed(i, bits)) bits = UNREACHABLE;
      }
    }
  }
}

std::optional<Pp20Parse> Pp20Parser::cheapest() const {
  if (after_match_[0] >= UNREACHABLE) return std::nullopt;
  Pp20Parse parse = follow(0);
  parse.bits = after_match_[0];
  return parse;
}

std::optional<Pp20Parse> Pp20Parser::within(uint64_t min_bits, uint64_t max_bits) const {
  for (uint32_t run = 1; run <= size_; ++run) {
    const uint32_t rest = run == size_ ? 0 : match_[run].cost;
    if (rest >= UNREACHABLE) continue;
    const uint64_t bits = uint64_t{FLAG_BITS} + pp20_run_bits(run) + rest;
    if (bits < min_bits || bits > max_bits) continue;
    bool kept = true;
    for (uint32_t k = 1; k <= run && kept; ++k) kept = allowed(k, uint64_t{8} * (run - k) + rest);
    if (!kept) continue;
    Pp20Parse parse = follow(run);
    parse.bits = bits;
    return parse;
  }
  return std::nullopt;
}

// Walks the choices from the start; an opening run of that many bytes, when given, replaces the choice
// made there.
Pp20Parse Pp20Parser::follow(uint32_t opening_run) const {
  Pp20Parse parse;
  uint32_t i = 0;
  while (i < size_) {
    uint32_t run_start = i;
    if (opening_run > 0) {
      i += opening_run;
      opening_run = 0;
    } else if (starts_run_[i]) {
      uint32_t phase = 1;
      for (++i; i < size_ && run_goes_on_[i][phase]; ++i) phase = (phase + 1) % 3;
    }
    const uint32_t literals = i - run_start;
    if (i == size_) {
      parse.iterations.push_back({literals, 0, 0});
      break;
    }
    const Best& m = match_[i];
    parse.iterations.push_back({literals, m.length, m.distance});
    i += m.length;
  }
  return parse;
}

}  // namespace formats
