// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PP20 cruncher: optimal parses over the format's exact bit costs, in streams that the show's
// decruncher reads in place with the stream 8 bytes below its output.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "formats/pp20/pp20_presets.h"

namespace formats {

inline constexpr uint32_t PP20_IN_PLACE_MARGIN = 8;
inline constexpr uint32_t PP20_MAX_LENGTH = 0xFFFFFF;  // the trailer holds the length in 24 bits

// The data cannot be crunched as asked. The message says why, without naming a file.
class Pp20CrunchRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Pp20Crunched {
  std::vector<uint8_t> stream;
  Pp20Preset preset;
  uint32_t margin_needed;  // how far below its output the stream must start; at most 8
};

// Crunches with the preset, or with each preset keeping the smallest stream when none is given. Throws
// Pp20CrunchRefused when the data is longer than a stream can hold or cannot be packed so that it
// decrunches in place within the 8-byte margin (incompressible data).
Pp20Crunched pp20_crunch(std::span<const uint8_t> data, std::optional<Pp20Preset> preset = std::nullopt);

// A stream of exactly `length` bytes, safe in place: NVF layouts 0 and 1 store every frame in width x
// height bytes. The bitstream then takes as many bits as its output has bytes, so that the decrunch never
// catches up with the words still to read; the spare bytes lie unread below the bitstream. Throws
// Pp20CrunchRefused when no such stream exists (too small, or too little redundancy).
Pp20Crunched pp20_crunch_to_length(std::span<const uint8_t> data, Pp20Preset preset, uint32_t length);

}  // namespace formats
