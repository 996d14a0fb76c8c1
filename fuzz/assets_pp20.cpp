// SPDX-License-Identifier: GPL-3.0-or-later
// Decrunches arbitrary bytes as a PP20 stream twice: into a separate destination of a room taken from the
// input, and in place with the stream 8 bytes below the output, as the loaders place it. Both buffers are
// exact-size allocations, so AddressSanitizer sees any access outside them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/pp20.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 70000) return 0;
  const uint32_t room = (static_cast<uint32_t>(data[0]) << 8 | data[1]) + 1;
  std::vector<uint8_t> source(data + 2, data + size);
  std::vector<uint8_t> dest(room);
  pp20_decrunch(dest.data(), room, source.data(), static_cast<uint32_t>(source.size()));

  const uint32_t in_place_room = std::max<uint32_t>(room, static_cast<uint32_t>(source.size()));
  std::vector<uint8_t> block(8 + in_place_room);
  std::copy(source.begin(), source.end(), block.begin());
  pp20_decrunch(block.data() + 8, in_place_room, block.data(), static_cast<uint32_t>(source.size()));
  return 0;
}
