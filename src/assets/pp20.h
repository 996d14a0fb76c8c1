// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PowerPacker 2.0 (PP20) streams: the tag "PP20", four offset widths (one per match-length code), a
// bitstream of big-endian 32-bit words read from the last towards the first, the decrunched length
// (24-bit big-endian) and the number of bits of the last word to skip. The output is written from its last
// byte down, so a stream placed 8 bytes below its output can be decrunched in place.
#include <cstdint>

enum class Pp20Status {
  OK,                   // exactly the declared length was written
  TOO_SHORT,            // fewer than 12 bytes: no efficiency table and trailer
  TOO_LONG,             // the declared length exceeds the destination's room; nothing was written
  OUT_OF_WORDS,         // the bitstream ended before the output was complete
  RUN_BELOW_START,      // a literal run or match would have written below the destination
  OFFSET_BEYOND_OUTPUT  // a match would have copied from above the output written so far
};

// The decrunched length a stream of source_length bytes declares, or -1 when it is shorter than 12 bytes.
int32_t pp20_declared_length(const uint8_t* source, uint32_t source_length);

// Decrunches the stream at source (source_length bytes) to destination, which has destination_room bytes.
// The source may overlap the output when it starts at least 8 bytes below the destination. Malformed
// streams stop the decrunch; no byte outside the two ranges is ever read or written.
Pp20Status pp20_decrunch(uint8_t* destination, uint32_t destination_room, const uint8_t* source,
                         uint32_t source_length);

// A short English description of a status, for messages at the program's edges.
const char* pp20_status_text(Pp20Status status);
