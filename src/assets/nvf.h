// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// NVF image containers: a type byte (layout in bits 0 to 6), a signed 16-bit frame count, a size table
// by layout, the stored frames back to back (PP20 streams), and the palette at the end of the member.
//   layout 0: width, height shared; every frame stored in width x height bytes
//   layout 1: width, height per frame; frame n stored in width(n) x height(n) bytes
//   layout 2: width, height shared; a 32-bit stored length per frame
//   layout 3: width, height and a 32-bit stored length per frame
// All numbers little-endian.
#include <cstdint>

inline constexpr uint8_t NVF_LAYOUT_MASK = 0x7F;
inline constexpr uint32_t NVF_HEADER_BYTES = 3;  // type, frame count

struct NvfRequest {
  uint8_t* dest;          // the frame's pixels go here; the 8 bytes before it are used as a margin
  const uint8_t* source;  // first byte of the loaded container
  int16_t frame;          // the frame wanted; the clamped value is written back
  uint8_t keep_raw;       // nonzero: the stored bytes are left as they are instead of decrunched
  int16_t* width_out;
  int16_t* height_out;
  // The limits the decoder keeps: bytes of the container loaded at source, and bytes of room at dest
  // (not counting the margin). With either left at 0 nothing is decoded.
  uint32_t source_length;
  uint32_t dest_room;
};

// One entry of the size table as it applies to frame n: its width, height and stored bytes (for layouts
// 0 and 1 the product of width and height, as a 32-bit number).
struct NvfSizeEntry {
  int16_t width;
  int16_t height;
  uint64_t length;
};

// Where the stored frames begin: after the 3-byte header and the size table of the layout (0 to 3).
uint64_t nvf_frames_start(uint8_t layout, int16_t count);
// The size-table entry of frame n (0 <= n < count); the table must lie inside the container.
NvfSizeEntry nvf_size_entry(const uint8_t* container, uint8_t layout, int16_t n);

// Decodes the frame the request names into dest and reports its size. Returns true when the frame was
// decoded completely. A container that is malformed (layout above 3, no frames, sizes or lengths that run
// past the container or the destination) decodes nothing and leaves dest, the margin and the outputs as
// they were; a malformed PP20 stream stops inside the destination.
bool decode_nvf_frame(NvfRequest& request);
