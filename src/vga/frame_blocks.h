// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-block companions of the blitter, for frames of 320-byte rows and for strided blocks. Apart from
// the whole-frame moves, none of them clips: the caller's rectangle must lie inside its frames.
#include <cstdint>

// The show's routines.

// Whole 64000-byte frames (screen, work_buffer, a full-screen picture_buffer), moved row by row and
// charged where they touch display memory, so that a retrace inside the move shows it partly done.
void clear_frame(uint8_t* frame);
void copy_frame(uint8_t* dst, const uint8_t* src);
// Copies count bytes 320 apart, from byte offset on, out of the frame src into the frame dst: one column
// of a rectangle. Offsets that fall outside the 64000 bytes are passed over.
void copy_frame_column(uint8_t* dst, const uint8_t* src, int32_t offset, int16_t count);

// The library's remainder: defined with the library, never called by the show, kept and tested.

// Copies the rectangle (dst_x0, dst_y0)..(dst_x1, dst_y1) of the frame blit_params.dst into
// blit_params.src as a packed bitmap: the inverse of a BLIT_COPY.
void grab_rect();

// Fills the inclusive rectangle of the frame with the colour.
void fill_frame_rect(uint8_t* frame, int16_t x0, int16_t y0, int16_t x1, int16_t y1, uint8_t colour);

// Copies a width x height block row by row, leaving the destination byte alone wherever the source
// byte equals the key.
void copy_keyed(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                uint16_t src_stride, uint8_t key);
// The same, mirrored left to right: each source row is read from its start address downwards, so src
// points at the last pixel of the first source row.
void copy_keyed_mirrored(uint8_t* dst, const uint8_t* src, uint16_t width, uint16_t height, uint16_t dst_stride,
                         uint16_t src_stride, uint8_t key);
