// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_to_vector.h"

#include <algorithm>

namespace formats {

Pp20Decrunched pp20_decrunch_to_vector(std::span<const uint8_t> stream, uint32_t room) {
  const auto length = static_cast<uint32_t>(stream.size());
  const int32_t declared = pp20_declared_length(stream.data(), length);
  if (declared < 0) return {Pp20Status::TOO_SHORT, {}};
  if (static_cast<uint32_t>(declared) > room) return {Pp20Status::TOO_LONG, {}};
  // At least one byte, so that even an empty output has an address to be written at.
  std::vector<uint8_t> bytes(std::max<size_t>(static_cast<size_t>(declared), 1));
  const Pp20Status status = pp20_decrunch(bytes.data(), static_cast<uint32_t>(declared), stream.data(), length);
  if (status != Pp20Status::OK) return {status, {}};
  bytes.resize(static_cast<size_t>(declared));
  return {status, std::move(bytes)};
}

}  // namespace formats
