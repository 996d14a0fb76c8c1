#pragma once
// Whole-block companions of the blitter, for frames of 320-byte rows and for strided blocks. None of
// them clips: the caller's rectangle must lie inside its frames.
#include <cstdint>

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
