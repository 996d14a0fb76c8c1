// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever the data, a stream the cruncher writes decrunches in place back to it; data it refuses is
// refused with Pp20CrunchRefused. The first byte picks the preset and whether to fill an exact length.
#include <cstring>
#include <vector>

#include "assets/pp20.h"
#include "formats/pp20/pp20_cruncher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 8192) return 0;
  const formats::Pp20Preset preset = formats::PP20_PRESETS[data[0] % formats::PP20_PRESETS.size()];
  const bool exact = data[0] & 0x80;
  const std::vector<uint8_t> input(data + 1, data + size);
  std::vector<uint8_t> stream;
  try {
    stream = exact ? formats::pp20_crunch_to_length(input, preset, static_cast<uint32_t>(input.size())).stream
                   : formats::pp20_crunch(input, preset).stream;
  } catch (const formats::Pp20CrunchRefused&) {
    return 0;
  }
  std::vector<uint8_t> buffer(8 + std::max(input.size(), stream.size()));
  std::memcpy(buffer.data(), stream.data(), stream.size());
  const Pp20Status status = pp20_decrunch(buffer.data() + 8, static_cast<uint32_t>(input.size()), buffer.data(),
                                          static_cast<uint32_t>(stream.size()));
  const bool same = input.empty() || std::memcmp(buffer.data() + 8, input.data(), input.size()) == 0;
  if (status != Pp20Status::OK || !same) __builtin_trap();
  return 0;
}
