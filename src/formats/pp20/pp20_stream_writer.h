// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a parse into the bytes of a PP20 stream, and measures what an in-place decrunch of it needs.
#include <cstdint>
#include <span>
#include <vector>

#include "formats/pp20/pp20_parse.h"
#include "formats/pp20/pp20_presets.h"

namespace formats {

// The stream: "PP20", the table, `padding` zero bytes, the bitstream words (the first bits the decruncher
// takes in the word just below the trailer, from bit 0 up), and the trailer with the decrunched length and
// the skip count that pads the bitstream to whole words. `ordered` is the data in decrunch order.
std::vector<uint8_t> pp20_write_stream(std::span<const uint8_t> ordered, const Pp20Parse& parse, const Pp20Table& table,
                                       uint32_t padding = 0);

// The margin an in-place decrunch of the parse needs: how far below its output the stream must start so
// that no write lands on a stream word not yet read. Over the whole decode, the most that the unread
// words and the 8 bytes of tag and table exceed the bytes still to write below a write.
uint32_t pp20_margin_needed(std::span<const uint8_t> ordered, const Pp20Parse& parse, const Pp20Table& table);

}  // namespace formats
