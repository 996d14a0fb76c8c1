// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds, for every position of a byte string, the matches an optimal parse needs: for each distance that
// gives a longer match than every nearer one, that distance and its length. Nearer distances are cheaper
// to code, so this list (nearest first, lengths rising) holds the cheapest way to make every length.
#include <cstdint>
#include <span>
#include <vector>

namespace formats {

struct Pp20Match {
  uint32_t length;
  uint32_t distance;  // 1 copies the byte just before the position
};

class Pp20MatchFinder {
 public:
  // Matches of at least 2 bytes at distances up to `window`. Work per position is bounded: at most
  // `chain_depth` earlier positions are tried, and once a match reaches `nice_length` its continuation
  // is taken for the positions it covers instead of searching them.
  Pp20MatchFinder(std::span<const uint8_t> data, uint32_t window, uint32_t chain_depth, uint32_t nice_length);

  // The matches at a position, nearest first, each longer than the one before.
  std::span<const Pp20Match> at(uint32_t position) const {
    return {matches_.data() + first_[position], matches_.data() + first_[position + 1]};
  }

 private:
  std::vector<uint32_t> first_;  // index of each position's first match; one extra entry at the end
  std::vector<Pp20Match> matches_;
};

}  // namespace formats
