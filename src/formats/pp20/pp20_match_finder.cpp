// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_match_finder.h"

namespace formats {
namespace {

constexpr uint32_t NO_POSITION = UINT32_MAX;

uint32_t common_length(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t n = 0;
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

Pp20MatchFinder::Pp20MatchFinder(std::span<const uint8_t> data, uint32_t window, uint32_t chain_depth,
                                 uint32_t nice_length) {
  const auto size = static_cast<uint32_t>(data.size());
  first_.reserve(size + 1);
  // Chains link the earlier positions that start with the same two bytes; two bytes index the heads
  // exactly, so every position on a chain matches at least 2 bytes.
  std::vector<uint32_t> head(65536, NO_POSITION);
  std::vector<uint32_t> previous(size, NO_POSITION);
  const uint8_t* bytes = data.data();

  Pp20Match carried{0, 0};  // a long match found earlier, followed along the positions it covers
  for (uint32_t i = 0; i < size; ++i) {
    first_.push_back(static_cast<uint32_t>(matches_.size()));
    if (i + 1 >= size) break;
    const uint32_t key = static_cast<uint32_t>(bytes[i]) << 8 | bytes[i + 1];
    const uint32_t limit = size - i;

    if (carried.length > nice_length) {
      --carried.length;
      matches_.push_back(carried);
    } else {
      carried = {0, 0};
      uint32_t best = 1;
      uint32_t tried = 0;
      for (uint32_t j = head[key]; j != NO_POSITION && i - j <= window && tried < chain_depth;
           j = previous[j], ++tried) {
        // A candidate can only be longer if it agrees at the byte the best one ends on.
        if (best >= limit || bytes[j + best] != bytes[i + best]) continue;
        const uint32_t length = common_length(bytes + j, bytes + i, limit);
        if (length <= best) continue;
        best = length;
        matches_.push_back({length, i - j});
        if (length >= nice_length) {
          carried = {length, i - j};
          break;
        }
      }
    }
    previous[i] = head[key];
    head[key] = i;
  }
  first_.push_back(static_cast<uint32_t>(matches_.size()));
}

}  // namespace formats
