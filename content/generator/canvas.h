// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cairo drawing surface with the generator's painting helpers: gradients, bevelled frames, type set
// with Pango (anti-aliased, or crisp for two-colour members), and renders placed on it.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

#include "picture.h"

namespace content {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;  // 0 to 1
};
Colour rgb(int hex, double alpha = 1.0);  // 0xRRGGBB

Picture picture_from_surface(cairo_surface_t* surface);
// The markup with every space outside its tags replaced by SPACE (a wider space, or a span that widens it).
std::string with_word_spaces(const std::string& markup, const std::string& space);

enum class Align { LEFT, CENTRE, RIGHT };

struct TextStyle {
  std::string font = "EB Garamond 12";  // a Pango font description
  Colour colour = rgb(0xFFFFFF);
  Colour colour_bottom{0, 0, 0, 0};  // when its alpha is above 0, the ink runs from colour at the top to this
  Align align = Align::LEFT;
  int width = -1;             // wrap width in pixels, -1 for none
  double spacing = 0;         // extra pixels between lines
  bool antialias = true;      // false: every pixel is fully ink or fully background
  Colour shadow{0, 0, 0, 0};  // drawn one pixel down and right when its alpha is above 0
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_t* cr() { return cr_; }
  Picture picture();

  void fill(Colour c);
  // A vertical gradient over the rectangle through the colours, evenly spaced.
  void vertical_gradient(double x, double y, double w, double h, std::initializer_list<Colour> stops);
  void radial_glow(double cx, double cy, double radius, Colour inner, Colour outer);
  // A raised frame `thickness` pixels wide around the rectangle's inside edge: light top and left,
  // dark bottom and right, with a metal ramp across its width.
  void bevel_frame(double x, double y, double w, double h, double thickness, Colour light, Colour mid, Colour dark);
  void rectangle(double x, double y, double w, double h, Colour c);
  // Sets the text (Pango markup) with its top left (or top centre / right edge by alignment) at (x, y);
  // returns the height it took.
  int text(double x, double y, const std::string& markup, const TextStyle& style);
  // Size of the text as `text` would set it.
  std::pair<int, int> measure(const std::string& markup, const TextStyle& style);
  // The style with the font `family` at the largest size from `size` down at which the text is at most
  // `max_width` pixels wide on one line.
  TextStyle fitted(const std::string& markup, TextStyle style, const std::string& family, int size, int max_width);
  // An ornate initial: the letter large in `style`, on a small bevelled tile with a vine scroll.
  void initial(double x, double y, double size, const std::string& letter, Colour ink, Colour tile_light,
               Colour tile_dark);
  void place(const Picture& picture, double x, double y);

 private:
  PangoLayout* layout(const std::string& markup, const TextStyle& style);

  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace content
