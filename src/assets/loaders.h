// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The loaders that bring archive members into the working buffers, and the frame decoders of the two
// load slots. Every loader opens, reads and closes its member itself; a missing member reads as empty.
#include <cstdint>

#include "assets/members.h"

inline constexpr uint16_t MEMBER_READ_LIMIT = 64000;  // the largest read a loader makes
inline constexpr uint16_t RAW_PICTURE_TAIL = 2000;    // bytes read after a raw picture's pixels
// Where a raw picture's palette lies in load_buffer once load_raw_picture has put its pixels aside.
inline constexpr uint16_t RAW_PICTURE_PALETTE_OFFSET = PALETTE_GAP_BYTES;

// Bytes the last load put into each slot: the part of the slot a frame decode may read.
extern uint16_t slot1_loaded;
extern uint16_t slot2_loaded;

// Reads a PP20 stream of up to 64000 bytes to load_buffer - 8 and decrunches it to load_buffer. Returns
// the number of bytes decrunched: the stream's declared length, or 0 when the stream was refused or
// stopped, so that a caller can tell how much of load_buffer the member now fills.
uint32_t load_packed_asset(const char* name);
// Read up to 64000 bytes (slot 1) or 39992 bytes (slot 2) of the member; return the count read.
uint16_t load_into_slot1(const char* name);
uint16_t load_into_slot2(const char* name);
// Reads 64000 bytes of pixels to picture_buffer, then up to 2000 following bytes to load_buffer.
void load_raw_picture(const char* name);
// Decode frame n of the container in the slot into picture_buffer and set frame_width and frame_height.
// True when the frame was decoded whole; a refused or broken frame sets both sizes to 0, so that nothing
// sized by a frame decoded earlier is drawn from it.
bool decode_slot1_frame(int16_t n);
bool decode_slot2_frame(int16_t n);

enum class LoadSlot { ONE, TWO };

// The start of the slot in load_buffer, and the bytes the last load put there.
uint8_t* slot_start(LoadSlot slot);
uint16_t slot_loaded(LoadSlot slot);

inline constexpr uint16_t MEMBER_TAIL_LIMIT = 768;  // the longest run read from the end of a member

// The `count` bytes (at most 768) that begin `back` bytes before the end of the member in the slot, as
// palettes stored at the end of a file are reached: slot start + loaded - back. When they all lie inside
// load_buffer this is where they are, so that writes through it land in the load buffer; otherwise it
// is a copy in which every byte before the slot's start or past the end of load_buffer reads as 0 (a
// member shorter than the palette gives black for the missing colours).
uint8_t* member_bytes_from_end(LoadSlot slot, uint16_t back, uint16_t count);
// The last count bytes of the member in the slot.
inline uint8_t* member_tail(LoadSlot slot, uint16_t count) { return member_bytes_from_end(slot, count, count); }
