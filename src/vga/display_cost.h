#pragma once
// Work on display memory costs virtual time; work on off-screen buffers costs nothing. These helpers
// charge a piece of work according to where it lands.
#include <cstddef>
#include <cstdint>

#include "pc/services.h"

inline bool in_display_memory(const uint8_t* address) {
  auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(pc::display_memory());
  return offset < static_cast<std::uintptr_t>(pc::DISPLAY_MEMORY_BYTES);
}

inline void charge_writes_to(const uint8_t* address, std::size_t bytes) {
  if (in_display_memory(address)) pc::charge_display_writes(bytes);
}

inline void charge_reads_from(const uint8_t* address, std::size_t bytes) {
  if (in_display_memory(address)) pc::charge_display_reads(bytes);
}
