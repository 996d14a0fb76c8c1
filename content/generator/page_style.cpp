// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_style.h"

#include <cmath>
#include <stdexcept>

namespace content {

// Paints the parts of a text page onto a shared canvas: backdrop, ornaments, framed pictures and
// columns of text blocks. Later calls paint over earlier ones, and the backdrop fills the whole
// canvas, so it has to come first. Text is set by one routine that either draws or only measures;
// the centring routine runs it twice, first for the height and then to draw. The theme supplies
// the colours and sizes of the backdrop and the text, while the rule, seal and picture frame have
// fixed colours.
void paint_backdrop(Canvas& canvas, const PageTheme& theme) {
  const int w = canvas.width(), h = canvas.height();
  canvas.fill(rgb(0x000000));
  canvas.vertical_gradient(0, 0, w, h, {theme.top, theme.bottom});
  canvas.radial_glow(w * 0.5, h * 0.38, w * 0.55, theme.glow, {theme.glow.r, theme.glow.g, theme.glow.b, 0});
  canvas.bevel_frame(0, 0, w, h, 4, theme.gold_light, rgb(0xA87828), rgb(0x3A2006));
  // Small gilded studs at the corners.
  for (int cx : {6, w - 7}) {
    // Both positions leave six pixels outside the stud's own: on a canvas 200 high they are 6 and
    // 193. The added half puts the centre in the middle of that pixel, so the four corners match.
    for (int cy : {6, h - 7}) {
      canvas.radial_glow(cx + 0.5, cy + 0.5, 3.5, theme.gold_light, theme.gold_dark);
    }
  }
}

void gilded_rule(Canvas& canvas, double cx, double y, double w) {
  cairo_t* cr = canvas.cr();
  // The gradient runs along x with alpha 0 at both ends, so the line is brightest at cx and has no
  // hard ends.
  cairo_pattern_t* line = cairo_pattern_create_linear(cx - w / 2, 0, cx + w / 2, 0);
  cairo_pattern_add_color_stop_rgba(line, 0, 0.72, 0.45, 0.12, 0);
  cairo_pattern_add_color_stop_rgba(line, 0.5, 1, 0.92, 0.6, 1);
  cairo_pattern_add_color_stop_rgba(line, 1, 0.72, 0.45, 0.12, 0);
  cairo_rectangle(cr, cx - w / 2, y, w, 1);
  cairo_set_source(cr, line);
  cairo_fill(cr);
  cairo_pattern_destroy(line);
  // The line fills y to y + 1, so its middle is y + 0.5; the lozenge reaches 4 pixels above and
  // below that and 6 to each side.
  cairo_move_to(cr, cx, y - 3.5);
  cairo_line_to(cr, cx + 6, y + 0.5);
  cairo_line_to(cr, cx, y + 4.5);
  cairo_line_to(cr, cx - 6, y + 0.5);
  cairo_close_path(cr);
  cairo_pattern_t* gem = cairo_pattern_create_linear(0, y - 3.5, 0, y + 4.5);
  cairo_pattern_add_color_stop_rgb(gem, 0, 1, 0.95, 0.7);
  cairo_pattern_add_color_stop_rgb(gem, 1, 0.6, 0.35, 0.08);
  cairo_set_source(cr, gem);
  cairo_fill(cr);
  cairo_pattern_destroy(gem);
}

void wax_seal(Canvas& canvas, double cx, double cy, double r, const std::string& letter) {
  cairo_t* cr = canvas.cr();
  // The rim is squeezed out unevenly, as wax is: a circle with a slow wobble.
  cairo_new_path(cr);
  // Steps of 5 degrees; the last point falls on the first. With the path cleared beforehand, the
  // first line_to only sets the starting point.
  for (int i = 0; i <= 72; ++i) {
    const double a = i * 2 * M_PI / 72;
    // The two waves add at most 0.1, so the rim stays between 0.9 r and 1.1 r: 18 to 22 for a
    // radius of 20. The wax gradient ends at 1.1 r to cover the furthest bulge, and the pressed
    // ring at 0.72 r stays well inside.
    const double rim = r * (1 + 0.06 * std::sin(5 * a) + 0.04 * std::sin(11 * a + 1));
    cairo_line_to(cr, cx + rim * std::cos(a), cy + rim * std::sin(a));
  }
  cairo_close_path(cr);
  // The inner circle sits up and to the left of the centre, which puts the highlight there as if
  // lit from the top left.
  cairo_pattern_t* wax = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r * 1.1);
  cairo_pattern_add_color_stop_rgb(wax, 0, 0.95, 0.35, 0.3);
  cairo_pattern_add_color_stop_rgb(wax, 0.6, 0.62, 0.06, 0.06);
  cairo_pattern_add_color_stop_rgb(wax, 1, 0.3, 0.02, 0.02);
  cairo_set_source(cr, wax);
  cairo_fill(cr);
  cairo_pattern_destroy(wax);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.3, 0.0, 0.0, 0.8);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
  cairo_stroke(cr);
  TextStyle s;
  // The size is cut to a whole number: a radius of 16 gives 17.6 and so 17.
  s.font = "EB Garamond Bold " + std::to_string(static_cast<int>(r * 1.1));
  s.colour = rgb(0x500808);
  s.align = Align::CENTRE;
  s.shadow = rgb(0xFF8070, 0.6);
  // Text is placed by its top edge, so the measured height is needed to centre the letter on cy.
  const auto [w, h] = canvas.measure(letter, s);
  canvas.text(cx, cy - h / 2.0, letter, s);
}

void framed_picture(Canvas& canvas, const Picture& picture, int x, int y) {
  // The black rectangle shows as a one-pixel line between picture and frame. The frame covers the
  // three pixels beyond it, so (x, y) is the picture's own corner and needs 4 pixels free on every
  // side.
  canvas.rectangle(x - 1, y - 1, picture.width + 2, picture.height + 2, rgb(0x000000));
  canvas.place(picture, x, y);
  canvas.bevel_frame(x - 4, y - 4, picture.width + 8, picture.height + 8, 3, rgb(0xFFF0B0), rgb(0xB08030),
                     rgb(0x402008));
}

namespace {

TextStyle heading_style(const PageTheme& t, int w) {
  TextStyle s;
  s.font = "Fust & Schoeffer " + std::to_string(t.heading_size);
  s.colour = t.gold_light;
  s.colour_bottom = t.gold_dark;
  s.align = Align::CENTRE;
  s.width = w;
  s.shadow = rgb(0x000000, 0.9);
  return s;
}

TextStyle body_style(const PageTheme& t, int w, bool italic) {
  TextStyle s;
  // Italic, used for subheadings, is set one size larger than the body text.
  s.font =
      std::string(italic ? "EB Garamond Italic " : "EB Garamond ") + std::to_string(t.body_size + (italic ? 1 : 0));
  s.colour = italic ? t.sub_ink : t.ink;
  s.width = w;
  s.shadow = rgb(0x000000, 0.8);
  if (italic) s.align = Align::CENTRE;
  return s;
}

}  // namespace

// Runs down the column with `at` as the top of the next block. The drawing and measuring branches
// must use the same text, style and gaps, or the height found by measuring no longer matches what
// is drawn.
int set_blocks(Canvas& canvas, const std::vector<TextBlock>& blocks, int x, int y, int w, const PageTheme& theme,
               bool draw) {
  int at = y;
  bool first_paragraph = theme.initial;
  TextBlock::Kind previous = TextBlock::HEADING;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const TextBlock& b = blocks[i];
    // A change of kind adds 5 pixels and a paragraph after a paragraph 4; other repeats add
    // nothing here. Heading, paragraph, paragraph thus gets gaps of 5 and 4.
    if (i > 0 && b.kind != previous) at += 5;
    if (i > 0 && b.kind == TextBlock::PARAGRAPH && previous == TextBlock::PARAGRAPH) at += 4;
    switch (b.kind) {
      case TextBlock::HEADING: {
        const TextStyle s = heading_style(theme, w);
        // The blackletter's own space is so narrow that words run together at heading sizes.
        const std::string text = with_word_spaces(b.text, "\u2004");  // three-per-em space
        at += draw ? canvas.text(x, at, text, s) : canvas.measure(text, s).second;
        break;
      }
      case TextBlock::SUB: {
        const TextStyle s = body_style(theme, w, true);
        at += draw ? canvas.text(x, at, b.text, s) : canvas.measure(b.text, s).second;
        break;
      }
      case TextBlock::ITEM: {
        if (theme.centred_items) {
          TextStyle s = body_style(theme, w, false);
          s.align = Align::CENTRE;
          at += 1 + (draw ? canvas.text(x, at, b.text, s) : canvas.measure(b.text, s).second);
          break;
        }
        // The text is indented by 12 for the bullet and its wrap width is cut by the same 12, so
        // it still ends at the column's right edge.
        const TextStyle s = body_style(theme, w - 12, false);
        if (draw) {
          canvas.radial_glow(x + 4, at + theme.body_size * 0.75, 2.6, theme.gold_light, theme.gold_dark);
          at += canvas.text(x + 12, at, b.text, s);
        } else {
          at += canvas.measure(b.text, s).second;
        }
        at += 1;
        break;
      }
      case TextBlock::PARAGRAPH: {
        // A paragraph of a single byte or none has nothing to hang beside an initial; it is set
        // plainly and the initial waits for the next paragraph.
        if (first_paragraph && b.text.size() > 1) {
          // The initial hangs beside the paragraph, which takes the rest of the column.
          const int size = theme.body_size * 2 + 6;
          // At body size 11 the initial is 28 pixels, so the text starts 32 pixels in and wraps at
          // w - 32.
          const TextStyle s = body_style(theme, w - size - 4, false);
          const int h =
              draw ? canvas.text(x + size + 4, at, b.text.substr(1), s) : canvas.measure(b.text.substr(1), s).second;
          if (draw) {
            canvas.initial(x, at + 1, size, b.text.substr(0, 1), theme.gold_light, rgb(0x6A2418), rgb(0x2A0808));
          }
          // A short paragraph can be lower than its initial, which starts a pixel down; taking the
          // larger height keeps the next block from running into it.
          at += std::max(h, size + 2);
          first_paragraph = false;
        } else {
          const TextStyle s = body_style(theme, w, false);
          at += draw ? canvas.text(x, at, b.text, s) : canvas.measure(b.text, s).second;
        }
        break;
      }
    }
    previous = b.kind;
  }
  return at - y;
}

void set_blocks_centred(Canvas& canvas, const std::vector<TextBlock>& blocks, int x, int y, int w, int h,
                        const PageTheme& theme) {
  // Measuring first means that text too high for the band throws before any of it is drawn.
  const int used = set_blocks(canvas, blocks, x, y, w, theme, false);
  if (used > h) {
    const std::string start = blocks.empty() ? "" : blocks[0].text.substr(0, 30);
    throw std::runtime_error("the text beginning \"" + start + "\" is " + std::to_string(used) +
                             " pixels high, more than the " + std::to_string(h) + " its page has room for");
  }
  // The spare height is split evenly: 150 pixels of text in a band of 200 starts 25 down, and text
  // exactly as high as the band starts at y.
  set_blocks(canvas, blocks, x, y + (h - used) / 2, w, theme);
}

}  // namespace content
