// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing state of the graphics library: the public drawing operations set these before they call a
// slot primitive, and the primitives read them.
#include <cstdint>

inline constexpr uint8_t SPAN_COPY = 0;       // destination := source
inline constexpr uint8_t SPAN_OR = 1;         // destination := destination | source
inline constexpr uint8_t SPAN_XOR = 2;        // destination := destination ^ source
inline constexpr uint8_t SPAN_AND = 3;        // destination := destination & source
inline constexpr uint8_t SPAN_SKIP_ZERO = 4;  // destination := source except where the source is 0
// Any other SpanOp writes nothing.

extern int16_t draw_x, draw_y;    // the current point
extern int16_t draw_x2, draw_y2;  // a line's end point
extern uint8_t draw_colour;
extern uint16_t draw_count;   // pixels in a line or span
extern uint16_t span_skip;    // pixels cut off at a span's left end by clipping
extern uint8_t* span_buffer;  // a span's pixels: read by put_span, written by get_span
extern uint8_t span_op;       // the SpanOp of put_span
