// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blitter: copies a rectangle of pixels into a frame of 320-byte rows, cut to the clip window
// blit_clip, in one of four modes. Its parameters travel in the global block blit_params, which the
// scenes fill field by field before calling blit.
#include <cstdint>

struct BlitParams {
  uint8_t* dst;    // destination frame: pixel (x, y) at byte y * 320 + x
  int16_t dst_x0;  // destination rectangle, inclusive corners, relative to dst
  int16_t dst_y0;
  int16_t dst_x1;
  int16_t dst_y1;
  uint8_t* src;    // source pixels (written by grab_rect)
  int16_t src_x0;  // BLIT_WINDOW only: the source pixel that lands on (dst_x0, dst_y0)
  int16_t src_y0;
  int16_t src_x1;  // far corner of the source window; not read by the blitter
  int16_t src_y1;
};

// Inclusive on all four sides, relative to dst.
struct BlitClip {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

inline constexpr uint16_t BLIT_COPY = 0;         // destination := source
inline constexpr uint16_t BLIT_BEHIND = 1;       // only where the destination holds an index below 200
inline constexpr uint16_t BLIT_TRANSPARENT = 2;  // except where the source index is 0
inline constexpr uint16_t BLIT_WINDOW = 3;       // opaque, from a 320-wide source at (src_x0, src_y0)
inline constexpr BlitClip FULL_BLIT_CLIP = {0, 0, 199, 319};

extern BlitParams blit_params;
extern BlitClip blit_clip;

// The show's routines.

// Copies the rectangle of blit_params in the given mode; any mode value not listed above copies as
// BLIT_COPY.
void blit(uint16_t mode);

// blit, with the rectangle also cut to the 320 x 200 frame that starts at `frame` and that dst lies in
// or near: dst is taken to be at column (dst - frame) mod 320 of its row, and nothing is written before
// the frame, after its last row or past the end of a row. For a rectangle that lies inside the frame the
// pixels are those of blit.
void blit_within(uint16_t mode, const uint8_t* frame);

// The worker behind blit, which passes it the rectangle's own width and height. For the packed modes the source holds
// width x height bytes (row stride width); for BLIT_WINDOW its rows are 320 bytes apart. Writes only inside blit_clip.
void blit_rect(uint8_t* dst, int16_t dst_x0, int16_t dst_y0, int16_t dst_x1, int16_t dst_y1, int16_t src_x0,
               int16_t src_y0, int16_t src_x1, int16_t src_y1, int32_t width, int32_t height, const uint8_t* src,
               uint16_t mode);
