// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look shared by the show's text pages: a night-blue painted backdrop in a gilded bevelled frame,
// blackletter headings in a gold ramp, book type in warm white with a shadow, ornate initials.
#include <vector>

#include "canvas.h"
#include "sources.h"

namespace content {

struct PageTheme {
  Colour top = rgb(0x101838), bottom = rgb(0x04040C);  // the backdrop's gradient
  Colour glow = rgb(0x283870, 0.6);                    // a soft light behind the text
  Colour gold_light = rgb(0xFFF4B0), gold_dark = rgb(0xB86818);
  Colour ink = rgb(0xF2E8D0);
  Colour sub_ink = rgb(0xE0C890);
  int heading_size = 22;
  int body_size = 11;
  bool initial = true;         // an ornate initial at the first paragraph
  bool centred_items = false;  // list entries as centred lines, without bullets
};

// Backdrop and frame over the whole canvas.
void paint_backdrop(Canvas& canvas, const PageTheme& theme);
// A thin gilded line of width w centred on (cx, y), fading out at its ends, with a lozenge in the middle.
void gilded_rule(Canvas& canvas, double cx, double y, double w);
// A red wax seal of radius r centred on (cx, cy) with the letter pressed into it.
void wax_seal(Canvas& canvas, double cx, double cy, double r, const std::string& letter);
// An illustration in a small gilded frame.
void framed_picture(Canvas& canvas, const Picture& picture, int x, int y);
// Sets the blocks in a column of width w from (x, y); returns the height used. With `draw` false only
// measures.
int set_blocks(Canvas& canvas, const std::vector<TextBlock>& blocks, int x, int y, int w, const PageTheme& theme,
               bool draw = true);
// The same, centred vertically in the band from y to y + h.
void set_blocks_centred(Canvas& canvas, const std::vector<TextBlock>& blocks, int x, int y, int w, int h,
                        const PageTheme& theme);

}  // namespace content
