// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PP20 stream decrunched into a vector of its own, apart from the show's buffers: for the tools and
// the checks that read packed members outside a show.
#include <cstdint>
#include <span>
#include <vector>

#include "assets/pp20.h"
#include "formats/pp20/pp20_cruncher.h"

namespace formats {

struct Pp20Decrunched {
  Pp20Status status;
  std::vector<uint8_t> bytes;  // the declared length of them when status is OK, else none
};

// A stream that declares more than `room` bytes is TOO_LONG, and nothing is allocated for it.
Pp20Decrunched pp20_decrunch_to_vector(std::span<const uint8_t> stream, uint32_t room = PP20_MAX_LENGTH);

}  // namespace formats
