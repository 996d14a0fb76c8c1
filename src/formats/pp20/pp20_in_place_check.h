// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a PP20 stream decrunches completely, and whether it does so in place, as the loaders place it
// 8 bytes below its output: the in-place result is compared with a decrunch from a separate copy.
#include <cstdint>
#include <span>
#include <string>

#include "assets/pp20.h"

namespace formats {

struct Pp20Check {
  Pp20Status status;     // of the decrunch from a separate copy
  uint32_t declared;     // the decrunched length the trailer declares
  bool corrupts_itself;  // decrunched in place it gives other bytes
  bool ok() const { return status == Pp20Status::OK && !corrupts_itself; }
  // What is wrong, as a sentence fragment ("the bitstream ends before ..."); empty when ok().
  std::string problem() const;
};

// `room` is the most the output may take (the caller's buffer).
Pp20Check pp20_check_in_place(std::span<const uint8_t> stream, uint32_t room);

}  // namespace formats
