// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clipping of runs of pixels against the library's clip window.
#include <algorithm>
#include <cstdint>

// Inside low .. high with the values compared unsigned, so that a negative coordinate counts as beyond
// the far edge. An empty window (an image target 0 wide or high gives 0 .. -1, which unsigned would read
// as 0 .. 65535) holds nothing.
constexpr bool within_window(int16_t value, int16_t low, int16_t high) {
  auto v = static_cast<uint16_t>(value);
  return low <= high && v >= static_cast<uint16_t>(low) && v <= static_cast<uint16_t>(high);
}

struct ClippedRun {
  int32_t skip;   // pixels cut off at the low end
  int32_t count;  // pixels left; 0 when none
};

// Cuts the run of count pixels starting at start to low .. high, inclusive. The arithmetic is exact, so
// no count or coordinate can wrap a run past the window.
constexpr ClippedRun clip_run(int32_t start, int32_t count, int32_t low, int32_t high) {
  int32_t skip = start < low ? low - start : 0;
  int32_t left = std::min(count - skip, high - (start + skip) + 1);
  return left > 0 ? ClippedRun{skip, left} : ClippedRun{0, 0};
}
