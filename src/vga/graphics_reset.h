// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the graphics layer back as it is at program start: the display library (no mode, no target, no
// clip window), the blitter's parameter block and full clip window, the drawing state, and the free store
// as the heap of row images. A layer above that holds row images releases them before this runs, so that
// they go back to the heap they came from.
void reset_vga_graphics();
