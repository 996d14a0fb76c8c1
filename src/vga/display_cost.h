// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the graphics layer pays for its work: work on display memory costs virtual time, work on
// off-screen buffers costs nothing. A routine that writes or reads pixels charges each piece of its work
// here, with the address the piece touched, right after doing it and in pieces no larger than a row, so
// that a retrace falling inside the work shows it partly done. No other file of this layer calls the
// machine's charges for display memory itself; tests/vga/display_cost_test.cpp holds every routine that
// touches pixels to the time its bytes cost.
#include <cstddef>
#include <cstdint>

#include "pc/services.h"

inline bool in_display_memory(const uint8_t* address) {
  auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(pc::display_memory());
  return offset < static_cast<std::uintptr_t>(pc::DISPLAY_MEMORY_BYTES);
}

// bytes written from address on.
inline void charge_writes_to(const uint8_t* address, std::size_t bytes) {
  if (in_display_memory(address)) pc::charge_display_writes(bytes);
}

// bytes read from address on.
inline void charge_reads_from(const uint8_t* address, std::size_t bytes) {
  if (in_display_memory(address)) pc::charge_display_reads(bytes);
}

// pixels put by the random dissolve from address on: each costs its steps of the generator as well as
// its write, at a price of its own.
inline void charge_dissolve_to(const uint8_t* address, std::size_t pixels) {
  if (in_display_memory(address)) pc::charge_dissolve_pixels(pixels);
}
