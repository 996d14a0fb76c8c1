// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/drawing_state.h"

// Holds the drawing library's shared state, which starts zeroed with plain-copy spans selected.
int16_t draw_x = 0, draw_y = 0;
int16_t draw_x2 = 0, draw_y2 = 0;
uint8_t draw_colour = 0;
uint16_t draw_count = 0;
uint16_t span_skip = 0;
uint8_t* span_buffer = nullptr;
uint8_t span_op = SPAN_COPY;
