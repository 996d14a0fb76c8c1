#pragma once
// Puts the graphics layer back as it is at program start: the display library (no mode, no target, no
// clip window), the blitter's parameter block and full clip window, and the drawing state.
void reset_vga_graphics();
