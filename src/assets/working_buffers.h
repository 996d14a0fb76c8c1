// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The working buffers shared by every scene, created once at start-up and never released. Frames are
// 320 x 200 bytes, row after row. picture_buffer and load_buffer each have an 8-byte margin in front that
// belongs to them: the PP20 decrunch works in place with its input 8 bytes below its output. load_buffer
// holds two overlapping load slots: slot 1 at its start, slot 2 from byte 30000 on.
#include <cstdint>

#include "pc/screen.h"

inline constexpr uint32_t FRAME_BYTES = pc::SCREEN_BYTES;
inline constexpr uint32_t BUFFER_MARGIN = 8;
inline constexpr uint32_t LOAD_BLOCK_BYTES = 70000;
inline constexpr uint32_t LOAD_BUFFER_BYTES = LOAD_BLOCK_BYTES - BUFFER_MARGIN;  // 69992
inline constexpr uint32_t SLOT2_OFFSET = 30000;
inline constexpr uint32_t SLOT1_BYTES = FRAME_BYTES;                       // the largest read made
inline constexpr uint32_t SLOT2_BYTES = LOAD_BUFFER_BYTES - SLOT2_OFFSET;  // 39992
inline constexpr uint32_t SONG_BUFFER_BYTES = 16000;
inline constexpr uint32_t SONG_BLOCK_BYTES = SONG_BUFFER_BYTES + 16;

extern uint8_t* screen;          // display memory of the current machine, 64000 bytes shown
extern uint8_t* work_buffer;     // FRAME_BYTES, where scenes compose
extern uint8_t* picture_buffer;  // FRAME_BYTES behind a margin: the frame last decoded or a raw picture
extern uint8_t* load_buffer;     // LOAD_BUFFER_BYTES behind a margin: member data as read or decrunched
extern uint8_t* song_buffer;     // SONG_BUFFER_BYTES on a 16-byte boundary: the current song

// Size of the frame last decoded into picture_buffer.
extern int16_t frame_width;
extern int16_t frame_height;

// Start-up steps 1 to 5: points screen at the current machine's display memory and creates the other
// buffers. Returns false when an allocation fails. The buffers are created by the first call only; later
// calls (a new machine in the tests) only point screen at the current display memory again.
bool create_working_buffers();
