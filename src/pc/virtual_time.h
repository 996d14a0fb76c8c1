// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's one time line. Virtual time counts units of 1 / 15,019,178,425,000 s: the least common
// multiple of the timer chip's 1,193,182 Hz input clock and the VGA's 25.175 MHz dot clock, so that timer
// expiries and retrace starts both fall on whole units and no rounding ever decides an event's order.
// A signed 64-bit count lasts about 170 hours of virtual time.
#include <cstdint>

namespace pc {

using VirtualTime = int64_t;

inline constexpr int64_t PIT_CLOCK_HZ = 1'193'182;
inline constexpr int64_t VGA_DOT_CLOCK_HZ = 25'175'000;
inline constexpr VirtualTime UNITS_PER_SECOND = 15'019'178'425'000;
inline constexpr VirtualTime UNITS_PER_PIT_CLOCK = UNITS_PER_SECOND / PIT_CLOCK_HZ;  // 12,587,500
inline constexpr VirtualTime UNITS_PER_DOT = UNITS_PER_SECOND / VGA_DOT_CLOCK_HZ;    // 596,591
static_assert(UNITS_PER_PIT_CLOCK * PIT_CLOCK_HZ == UNITS_PER_SECOND);
static_assert(UNITS_PER_DOT * VGA_DOT_CLOCK_HZ == UNITS_PER_SECOND);

// Mode 13h scans 449 lines of 800 dots: a retrace starts every 359,200 dots (about 70.086 Hz).
inline constexpr int64_t DOTS_PER_LINE = 800;
inline constexpr int64_t LINES_PER_FRAME = 449;
inline constexpr VirtualTime UNITS_PER_LINE = DOTS_PER_LINE * UNITS_PER_DOT;
inline constexpr VirtualTime UNITS_PER_RETRACE = LINES_PER_FRAME * UNITS_PER_LINE;

// Converts a duration given in seconds, for settings and reports only (never for event times).
constexpr VirtualTime units_from_seconds(double seconds) {
  return static_cast<VirtualTime>(seconds * static_cast<double>(UNITS_PER_SECOND) + 0.5);
}
constexpr double seconds_from_units(VirtualTime units) {
  return static_cast<double>(units) / static_cast<double>(UNITS_PER_SECOND);
}

}  // namespace pc
