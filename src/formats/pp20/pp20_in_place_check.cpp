// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_in_place_check.h"

#include <algorithm>
#include <vector>

#include "formats/pp20/pp20_cruncher.h"
#include "formats/pp20/pp20_to_vector.h"

namespace formats {

// The status comes first because corrupts_itself stays false for a stream that fails even from a
// separate copy.
std::string Pp20Check::problem() const {
  if (status != Pp20Status::OK) return pp20_status_text(status);
  if (corrupts_itself) return "the stream overwrites its own unread words when decrunched in place";
  return {};
}

Pp20Check pp20_check_in_place(std::span<const uint8_t> stream, uint32_t room) {
  const auto length = static_cast<uint32_t>(stream.size());
  const int32_t declared = pp20_declared_length(stream.data(), length);
  const Pp20Decrunched apart = pp20_decrunch_to_vector(stream, room);
  Pp20Check check{apart.status, declared < 0 ? 0 : static_cast<uint32_t>(declared), false};
  // Past here the declared length is known to fit in room, which bounds the allocation below.
  if (check.status != Pp20Status::OK) return check;

  // Holds both the stream from 0 and the output from 8: a 100-byte stream declaring 300 needs 308.
  std::vector<uint8_t> shared(PP20_IN_PLACE_MARGIN + std::max<std::size_t>(check.declared, stream.size()));
  std::copy(stream.begin(), stream.end(), shared.begin());
  uint8_t* output = shared.data() + PP20_IN_PLACE_MARGIN;
  const Pp20Status in_place = pp20_decrunch(output, room, shared.data(), length);
  // Overwritten words can make the decrunch fail or merely give wrong bytes, so either counts.
  check.corrupts_itself = in_place != Pp20Status::OK || !std::equal(apart.bytes.begin(), apart.bytes.end(), output);
  return check;
}

}  // namespace formats
