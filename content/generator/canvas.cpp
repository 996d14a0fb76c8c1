// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {

// Draws shapes, text and pictures on a Cairo ARGB32 surface, and converts between its
// premultiplied pixels and the straight-alpha bytes of Picture. Canvas owns the surface and its
// context, and later calls paint over earlier ones, so callers draw from back to front. A picture
// is copied out at the end, and another picture can be composited in. Measuring and drawing text
// share one layout routine, so a size measured beforehand is the size that is drawn.
Colour rgb(int hex, double alpha) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

// The surface stays the caller's; only a temporary made for the conversion is destroyed here.
Picture picture_from_surface(cairo_surface_t* surface) {
  // Cairo may still hold drawing back, so it must be flushed before the pixel memory is read
  // directly.
  cairo_surface_flush(surface);
  cairo_surface_t* image = surface;
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    // Other PNG forms (grey, 16-bit) are drawn into ARGB32 first.
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
  }
  // RGB24 leaves the top byte of each pixel undefined, so it must not be read as alpha; such
  // pixels count as opaque.
  const bool has_alpha = cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32;
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  Picture picture(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are found by the stride, which may be larger than four bytes times the width.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t v = row[x];
      const int a = has_alpha ? static_cast<int>(v >> 24) : 255;
      // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (64 *
      // 255 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero, so it
      // gives 0; the cap at 255 covers a channel stored larger than its alpha.
      auto channel = [&](int shift) {
        const int c = static_cast<int>((v >> shift) & 0xFF);
        return static_cast<uint8_t>(a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a));
      };
      picture.at(x, y) = {channel(16), channel(8), channel(0), static_cast<uint8_t>(a)};
    }
  }
  if (image != surface) cairo_surface_destroy(image);
  return picture;
}

// The context is created from the surface, and members are initialised in the order of their
// declaration, so surface_ has to be declared before cr_. A new ARGB32 surface starts fully
// transparent.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Picture Canvas::picture() { return picture_from_surface(surface_); }

static void set_colour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Canvas::fill(Colour c) {
  cairo_save(cr_);
  // SOURCE replaces the pixels, alpha included, where the default operator would blend, so filling
  // with a transparent colour clears the canvas. The restore below brings the blending operator
  // back for later calls.
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  set_colour(cr_, c);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Canvas::vertical_gradient(double x, double y, double w, double h, std::initializer_list<Colour> stops) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + h);
  int i = 0;
  // Stops are spaced evenly from 0 to 1: three of them fall at 0, 0.5 and 1. The minimum of 1
  // keeps a single stop from dividing by zero.
  const int last = std::max<int>(1, static_cast<int>(stops.size()) - 1);
  for (const Colour& c : stops) cairo_pattern_add_color_stop_rgba(pattern, double(i++) / last, c.r, c.g, c.b, c.a);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
  cairo_pattern_destroy(pattern);
}

void Canvas::radial_glow(double cx, double cy, double radius, Colour inner, Colour outer) {
  cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
  // The disc bounds the glow: a gradient continues its last colour outwards, so a larger shape
  // would be filled with the outer colour beyond the radius.
  cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
  cairo_pattern_destroy(pattern);
}

void Canvas::rectangle(double x, double y, double w, double h, Colour c) {
  set_colour(cr_, c);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_fill(cr_);
}

void Canvas::bevel_frame(double x, double y, double w, double h, double t, Colour light, Colour mid, Colour dark) {
  // Four trapezoids; each side's ramp runs across the frame's width, bright at the outer edge for the
  // lit sides and at the inner edge for the shaded ones.
  struct Side {
    double px[4], py[4];
    double gx0, gy0, gx1, gy1;
    Colour from, to;
  };
  // Top, left, right and bottom. The ends are cut diagonally so that neighbours meet without
  // overlapping: with x and y 0, w 100 and t 4, the top side runs from 0 to 100 at its outer edge
  // and from 4 to 96 at its inner one. Each gradient starts at the outer edge.
  const Side sides[4] = {
      {{x, x + w, x + w - t, x + t}, {y, y, y + t, y + t}, 0, y, 0, y + t, light, mid},
      {{x, x + t, x + t, x}, {y, y + t, y + h - t, y + h}, x, 0, x + t, 0, light, mid},
      {{x + w, x + w, x + w - t, x + w - t}, {y, y + h, y + h - t, y + t}, x + w, 0, x + w - t, 0, dark, mid},
      {{x, x + t, x + w - t, x + w}, {y + h, y + h - t, y + h - t, y + h}, 0, y + h, 0, y + h - t, dark, mid},
  };
  for (const Side& s : sides) {
    cairo_move_to(cr_, s.px[0], s.py[0]);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr_, s.px[i], s.py[i]);
    cairo_close_path(cr_);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(s.gx0, s.gy0, s.gx1, s.gy1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, s.from.r, s.from.g, s.from.b, s.from.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, s.to.r, s.to.g, s.to.b, s.to.a);
    cairo_set_source(cr_, pattern);
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
  }
  // A dark line inside sets the frame off from what it holds.
  set_colour(cr_, {dark.r * 0.5, dark.g * 0.5, dark.b * 0.5, 1});
  cairo_set_line_width(cr_, 1);
  // The half-pixel offset centres the stroke on pixels, so it fills one column instead of half
  // covering two. With x 0, w 100 and t 2, the line runs from 2.5 to 97.5 and covers columns 2 and
  // 97, the first and last inside the frame.
  cairo_rectangle(cr_, x + t + 0.5, y + t + 0.5, w - 2 * t - 1, h - 2 * t - 1);
  cairo_stroke(cr_);
}

// The caller owns the returned layout and must release it with g_object_unref. The markup has to
// be valid Pango markup, with a literal ampersand or less-than sign escaped, or this throws.
PangoLayout* Canvas::layout(const std::string& markup, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, style.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, style.antialias ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // At 72 dots per inch one point is one pixel, so the sizes in font strings are pixel sizes.
  pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);
  // The context was changed after the layout was made from it, so the layout must be told to drop
  // what it derived from the old settings.
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_from_string(style.font.c_str());
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style.width > 0) {
    pango_layout_set_width(layout, style.width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  }
  pango_layout_set_spacing(layout, static_cast<int>(style.spacing * PANGO_SCALE));
  pango_layout_set_alignment(layout, style.align == Align::CENTRE  ? PANGO_ALIGN_CENTER
                                     : style.align == Align::RIGHT ? PANGO_ALIGN_RIGHT
                                                                   : PANGO_ALIGN_LEFT);
  GError* error = nullptr;
  PangoAttrList* attributes = nullptr;
  char* text = nullptr;
  // Lining figures: the old-style ones of book faces read as stray letters at this size.
  const std::string spanned = "<span font_features=\"lnum\">" + markup + "</span>";
  if (!pango_parse_markup(spanned.c_str(), -1, 0, &attributes, &text, nullptr, &error)) {
    const std::string why = error->message;
    g_error_free(error);
    // The layout has not reached the caller yet, so it is released here before the throw.
    g_object_unref(layout);
    throw std::runtime_error("bad markup in \"" + markup + "\": " + why);
  }
  pango_layout_set_text(layout, text, -1);
  pango_layout_set_attributes(layout, attributes);
  // The layout keeps its own reference to the attributes and its own copy of the text, so both can
  // be let go.
  pango_attr_list_unref(attributes);
  g_free(text);
  return layout;
}

std::pair<int, int> Canvas::measure(const std::string& markup, const TextStyle& style) {
  PangoLayout* l = layout(markup, style);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(l, &w, &h);
  g_object_unref(l);
  return {w, h};
}

// Tries sizes downwards from the given one and keeps the first whose single line fits. The
// smallest tried is 7, which is kept even if it is still too wide; a starting size of 6 or less
// leaves the font of the style unchanged. The returned style keeps its own wrapping width.
TextStyle Canvas::fitted(const std::string& markup, TextStyle style, const std::string& family, int size,
                         int max_width) {
  TextStyle unwrapped = style;
  unwrapped.width = -1;  // measured on one line
  for (; size > 6; --size) {
    unwrapped.font = family + " " + std::to_string(size);
    if (measure(markup, unwrapped).first <= max_width) break;
  }
  style.font = unwrapped.font;
  return style;
}

// With a negative style width, x is the left edge, centre or right edge of the text, according to
// the alignment. With a positive width, x is the left edge of the box in which Pango aligns the
// lines. The returned height in pixels lets a caller place what follows below.
int Canvas::text(double x, double y, const std::string& markup, const TextStyle& style) {
  PangoLayout* l = layout(markup, style);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(l, &w, &h);
  double left = x;
  if (style.width < 0 && style.align == Align::CENTRE) left = x - w / 2.0;
  if (style.width < 0 && style.align == Align::RIGHT) left = x - w;
  // Keeps glyphs on whole pixels: text 61 wide centred on 100 would start at 69.5 and is moved to
  // 70.
  left = std::round(left);
  if (style.shadow.a > 0) {
    cairo_move_to(cr_, left + 1, std::round(y) + 1);
    set_colour(cr_, style.shadow);
    pango_cairo_show_layout(cr_, l);
  }
  cairo_move_to(cr_, left, std::round(y));
  // The alpha of the bottom colour is the switch: at 0 the text is drawn in one plain colour.
  if (style.colour_bottom.a > 0) {
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, std::round(y), 0, std::round(y) + h);
    const Colour& a = style.colour;
    const Colour& b = style.colour_bottom;
    // The colours hold still over the outer 15 % at each end: in a layout 40 pixels high the
    // change runs from 6 to 34 pixels down.
    cairo_pattern_add_color_stop_rgba(ramp, 0.15, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(ramp, 0.85, b.r, b.g, b.b, b.a);
    cairo_set_source(cr_, ramp);
    pango_cairo_show_layout(cr_, l);
    cairo_pattern_destroy(ramp);
  } else {
    set_colour(cr_, style.colour);
    pango_cairo_show_layout(cr_, l);
  }
  g_object_unref(l);
  return h;
}

void Canvas::initial(double x, double y, double size, const std::string& letter, Colour ink, Colour tile_light,
                     Colour tile_dark) {
  vertical_gradient(x, y, size, size, {tile_light, tile_dark});
  bevel_frame(x, y, size, size, 2, {1, 0.93, 0.6, 1}, {0.75, 0.55, 0.2, 1}, {0.3, 0.18, 0.05, 1});
  // A vine scroll behind the letter: two spirals in a darker tone of the tile.
  cairo_save(cr_);
  cairo_set_line_width(cr_, 1);
  set_colour(cr_, {tile_dark.r * 0.6, tile_dark.g * 0.6, tile_dark.b * 0.6, 1});
  for (int side = 0; side < 2; ++side) {
    const double cx = x + size * (side ? 0.72 : 0.28), cy = y + size * (side ? 0.7 : 0.3);
    // Without a fresh path the first line_to would join the spiral to a point left by earlier
    // drawing.
    cairo_new_path(cr_);
    for (int i = 0; i <= 40; ++i) {
      // The angle covers 12 radians, nearly two turns, while the radius grows from 0.03 to 0.23 of
      // the size, or 1.2 to 9.2 pixels on a tile of 40. The second spiral starts half a turn
      // later, which makes it the first one rotated about the centre of the tile.
      const double a = i * 0.3 + side * M_PI, r = size * 0.03 + i * size * 0.005;
      cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
  TextStyle style;
  style.font = "EB Garamond Bold " + std::to_string(static_cast<int>(size * 0.8));
  style.colour = ink;
  style.align = Align::CENTRE;
  style.shadow = {0, 0, 0, 0.8};
  // Only the height is needed, to centre the letter vertically; text() does the horizontal
  // centring itself.
  const auto [w, h] = measure(letter, style);
  text(x + size / 2, y + (size - h) / 2, letter, style);
}

void Canvas::place(const Picture& picture, double x, double y) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int j = 0; j < picture.height; ++j) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(j) * stride);
    for (int i = 0; i < picture.width; ++i) {
      const Rgba& p = picture.at(i, j);
      // Premultiplies with rounding, as Cairo's format requires: 200 at alpha 128 becomes (25600 +
      // 127) / 255 = 100. The result never exceeds the alpha.
      auto pre = [&](uint8_t c) { return static_cast<uint32_t>((c * p.a + 127) / 255); };
      row[i] = (uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
    }
  }
  // The pixels were written behind Cairo's back, so it must be told before it uses the surface as
  // a source.
  cairo_surface_mark_dirty(image);
  cairo_set_source_surface(cr_, image, x, y);
  cairo_paint(cr_);
  // Drops only this function's reference; the context holds its own for as long as the surface is
  // its source.
  cairo_surface_destroy(image);
}

std::string with_word_spaces(const std::string& markup, const std::string& space) {
  std::string out;
  bool in_tag = false;
  for (const char ch : markup) {
    if (ch == '<') in_tag = true;
    if (ch == '>') in_tag = false;
    // Spaces inside a tag separate its attributes and must stay as they are, or the markup would
    // no longer parse. Only the plain space character is replaced; tabs and line breaks pass
    // through.
    if (ch == ' ' && !in_tag) {
      out += space;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace content
