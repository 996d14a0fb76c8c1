// SPDX-License-Identifier: CC-BY-SA-4.0
// The text pages: each painted at full colour with cairo and Pango, then reduced with the other pages
// shown in the same palette.
#include <stdexcept>

#include "assets/working_buffers.h"
#include "members.h"
#include "packing.h"
#include "page_style.h"

namespace content {
namespace {

// Paints the text pages and packs them as members. A recipe draws text blocks and cut-outs of
// renders on a Canvas, chooses a palette with black as entry 0, and reduces the finished pictures
// to it. Pages that stand alone go through single_page at full dithering; members with several
// frames give dithered_to_fit a function that reduces their frames at a given strength, together
// with the size of slot 2. make_page_member picks the recipe by member id.
const io::Rgb8 BLACK{0, 0, 0};

// Keeps the part of the render around (cx, cy) that has the shape of w x h, scaled to w x h.
Picture detail(const Picture& render, double cx, double cy, double zoom, int w, int h) {
  // zoom is output pixels per render pixel: a width of 104 at 0.62 takes 167 columns of the
  // render. Capping at the render's size also keeps the upper bounds of the clamps below from
  // going negative.
  const int cw = std::min(render.width, static_cast<int>(w / zoom));
  const int ch = std::min(render.height, static_cast<int>(h / zoom));
  // A window that would reach over an edge is shifted back inside, not made smaller. With cx 205
  // and 167 columns it starts at 121, if the render is wide enough.
  const int x = std::clamp(static_cast<int>(cx - cw / 2.0), 0, render.width - cw);
  const int y = std::clamp(static_cast<int>(cy - ch / 2.0), 0, render.height - ch);
  return resize(crop(render, x, y, cw, ch), w, h);
}

std::vector<uint8_t> single_page(const Picture& page, int colours, const Palette& fixed = {BLACK}) {
  const Picture* pictures[] = {&page};
  const Palette palette = choose_palette(pictures, colours, fixed);
  return nvf_member({reduce(page, palette, 1.0)}, palette);
}

// A page with its text beside an illustration.
Picture illustrated_page(Sources& sources, const std::string& text, const Picture& illustration, bool picture_left) {
  Canvas c(320, 200);
  PageTheme theme;
  paint_backdrop(c, theme);
  std::vector<TextBlock> blocks = sources.page(text);
  // The heading runs across the top; the rest shares the page with the picture.
  std::vector<TextBlock> heading(blocks.begin(), blocks.begin() + 1);
  std::vector<TextBlock> rest(blocks.begin() + 1, blocks.end());
  const int top = 10 + set_blocks(c, heading, 12, 9, 296, theme);
  const int pic_x = picture_left ? 16 : 320 - 16 - illustration.width;
  // Centres the picture between the heading and y = 188. With top at 40 and a height of 124, it
  // starts at 40 + (188 - 40 - 124) / 2 = 52.
  const int pic_y = top + (200 - 12 - top - illustration.height) / 2;
  framed_picture(c, illustration, pic_x, pic_y);
  const int text_x = picture_left ? pic_x + illustration.width + 12 : 16;
  // What remains after margins of 16 on both sides and a gap of 12: a picture 104 wide leaves 172
  // for the text, whichever side it is on.
  const int text_w = 320 - 32 - illustration.width - 12;
  set_blocks_centred(c, rest, text_x, top + 2, text_w, 200 - 10 - top, theme);
  return c.picture();
}

std::vector<uint8_t> umsetz(Sources& sources) {
  const Picture castle = detail(sources.render("OKUART"), 205, 100, 0.62, 104, 124);  // the castle
  return single_page(illustrated_page(sources, "umsetz.txt", castle, false), 32);
}

std::vector<uint8_t> mehr(Sources& sources) {
  const Picture dungeon = detail(sources.render("DUNG1"), 160, 100, 0.62, 104, 124);
  return single_page(illustrated_page(sources, "mehr.txt", dungeon, true), 32);
}

std::vector<uint8_t> million(Sources& sources) {
  Canvas c(320, 200);
  PageTheme theme;
  theme.top = rgb(0x0C2030);
  theme.glow = rgb(0x205060, 0.5);
  theme.initial = false;
  paint_backdrop(c, theme);
  const std::vector<TextBlock> blocks = sources.page("million.txt");
  const int top = 8 + set_blocks(c, {blocks[0]}, 12, 8, 296, theme);
  const Picture map = detail(sources.render("MAP1"), 160, 100, 0.75, 232, 62);
  framed_picture(c, map, (320 - map.width) / 2, top + 4);
  // The map starts at top + 4 and is 62 high, so the text begins 8 pixels below it. Its box then
  // reaches down to y = 192.
  const int text_top = top + map.height + 12;
  set_blocks_centred(c, {blocks.begin() + 1, blocks.end()}, 18, text_top, 284, 200 - 8 - text_top, theme);
  // Colours 0 to 15 only: the page fades in over the logo, whose entries 16 up stay as they are.
  return single_page(c.picture(), 16);
}

Picture soon_page(Sources& sources) {
  Canvas c(288, 160);
  PageTheme theme;
  theme.top = rgb(0x301010);
  theme.glow = rgb(0x602818, 0.5);
  theme.initial = false;
  paint_backdrop(c, theme);
  const Picture castle = detail(sources.render("OKUART"), 160, 90, 0.5, 88, 120);
  // The picture covers x 16 to 104 and the text 116 to 276, which leaves 12 pixels between them
  // and 12 to the right edge.
  framed_picture(c, castle, 16, 20);
  set_blocks_centred(c, sources.page("liefer2_0.txt"), 116, 10, 160, 140, theme);
  return c.picture();
}

// The second "available soon" page is shown in the title line's colours with entry 2 turned green, so
// it is drawn in those: gold type on black, its heading in plain green without anti-aliasing.
Picture soon_page_in_title_colours(Sources& sources) {
  Canvas c(300, 120);
  c.fill(rgb(0x000000));
  const std::vector<TextBlock> blocks = sources.page("liefer2_1.txt");
  TextStyle heading;
  heading.font = "DejaVu Serif Bold 24";
  // The same green that liefer2 puts in entry 2 of the palette. Smoothed edges would need darker
  // greens, for which the title line's colours offer no match.
  heading.colour = rgb(0x00FF00);
  heading.align = Align::CENTRE;
  heading.antialias = false;
  int y = 8 + c.text(150, 8, blocks[0].text, heading);
  TextStyle title;
  title.font = "EB Garamond SC Bold 24";
  title.colour = rgb(0xFFF0A0);
  title.colour_bottom = rgb(0xC07020);
  title.align = Align::CENTRE;
  // y moves down by the height that text returns plus the gap of 4, so a taller heading pushes the
  // later blocks down instead of running into them.
  y += 4 + c.text(150, y + 4, blocks[1].text, title);
  TextStyle body;
  body.font = "EB Garamond Italic 13";
  body.colour = rgb(0xF0D890);
  body.align = Align::CENTRE;
  body.width = 280;
  c.text(10, y + 8, blocks[2].text, body);
  return c.picture();
}

std::vector<uint8_t> liefer2(Sources& sources) {
  const Picture first = soon_page(sources);
  const Picture* pictures[] = {&first};
  const Palette own = choose_palette(pictures, 16, {BLACK});
  Palette title = title_line_palette(sources);
  title[2] = {0, 255, 0};
  // Reduced once, outside the function below, so its dithering stays at 0.6 whatever strength the
  // first page gets. Its indices refer to the title line's palette, while the member is packed
  // with the first page's own.
  const Indexed second = reduce(soon_page_in_title_colours(sources), title, 0.6);
  return dithered_to_fit(SLOT2_BYTES, member_name(MEMBER_LIEFER2), own, [&](double dither) {
    return std::vector<Indexed>{reduce(first, own, dither), second};
  });
}

// A box of the game drawn in perspective: the logo on its front, the title on its spine.
void game_box(Canvas& c, const Picture& logo, double x, double y) {
  cairo_t* cr = c.cr();
  // The side and top recede by 14 to the right and 14 * 0.6 = 8.4 upwards, so the whole box is 90
  // wide and rises 8.4 above y. The front is painted after them and covers the shared edges.
  const double w = 76, h = 100, depth = 14;
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x + w + depth, y - depth * 0.6);
  cairo_line_to(cr, x + w + depth, y + h - depth * 0.6);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.25, 0.08, 0.05);
  cairo_fill(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + depth, y - depth * 0.6);
  cairo_line_to(cr, x + w + depth, y - depth * 0.6);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.55, 0.22, 0.12);
  cairo_fill(cr);
  c.vertical_gradient(x, y, w, h, {rgb(0x602018), rgb(0x180404)});
  c.place(resize(logo, 72, 32), x + 2, y + 14);
  gilded_rule(c, x + w / 2, y + 56, w - 12);
  TextStyle s;
  s.font = "EB Garamond Italic 8";
  s.colour = rgb(0xFFF0B0);
  s.align = Align::CENTRE;
  c.text(x + w / 2, y + 86, "KALBORN", s);
  c.bevel_frame(x, y, w, h, 2, rgb(0xFFE8A0), rgb(0xA06020), rgb(0x301004));
}

std::vector<uint8_t> order2(Sources& sources) {
  PageTheme theme;
  theme.top = rgb(0x0A1A10);
  theme.bottom = rgb(0x040806);
  theme.glow = rgb(0x183820, 0.45);
  theme.heading_size = 20;
  std::vector<Picture> pages;
  for (int i = 0; i < 3; ++i) {
    Canvas c(296, 180);
    paint_backdrop(c, theme);
    const std::vector<TextBlock> blocks = sources.page("order_" + std::to_string(i) + ".txt");
    if (i == 0) {
      game_box(c, sources.render("QOR_LOGO"), 192, 52);
      // The text column ends at x = 180, clear of the box, which starts at 192.
      set_blocks_centred(c, blocks, 14, 8, 166, 164, theme);
    } else {
      PageTheme plain = theme;
      plain.initial = i == 2;
      set_blocks_centred(c, blocks, 20, 8, 256, 164, plain);
      if (i == 1) wax_seal(c, 256, 148, 15, "K");
      if (i == 2) gilded_rule(c, 148, 166, 200);
    }
    pages.push_back(c.picture());
  }
  std::vector<const Picture*> all;
  // The pointers are taken once pages is complete, since a later push_back could move the pictures
  // and leave them dangling.
  for (const Picture& p : pages) all.push_back(&p);
  const Palette palette = choose_palette(all, 32, {BLACK});
  // Each call reduces the truecolour pages afresh, so the loss of one dithering strength does not
  // carry over into the next.
  return dithered_to_fit(SLOT2_BYTES, member_name(MEMBER_ORDER2), palette, [&](double dither) {
    std::vector<Indexed> frames;
    for (const Picture& p : pages) frames.push_back(reduce(p, palette, dither));
    return frames;
  });
}

// The publisher's pages: frame 0 the closing page, frame 1 the emblem with the name, frame 2 the
// presentation with the credits. All on black, in one palette.
std::vector<uint8_t> kalborn(Sources& sources) {
  PageTheme theme;
  theme.initial = false;
  theme.centred_items = true;
  theme.heading_size = 26;
  // The order of the blocks below sets the frame numbers, so a page added or moved here shifts the
  // frames after it.
  std::vector<Picture> pages;
  {
    Canvas c(320, 200);
    c.fill(rgb(0x000000));
    set_blocks_centred(c, sources.page("kalborn_closing.txt"), 30, 0, 260, 200, theme);
    gilded_rule(c, 160, 40, 200);
    gilded_rule(c, 160, 160, 200);
    pages.push_back(c.picture());
  }
  {
    Canvas c(320, 200);
    c.fill(rgb(0x000000));
    const Picture emblem = sources.render("EMBLEM");
    c.place(emblem, (320 - emblem.width) / 2, 14);
    const std::vector<TextBlock> blocks = sources.page("kalborn_emblem.txt");
    TextStyle name;
    name.font = "EB Garamond SC Bold 30";
    name.colour = rgb(0xFFFFFF);
    name.colour_bottom = rgb(0x8090B0);
    name.align = Align::CENTRE;
    name.shadow = rgb(0x304060, 0.9);
    // Pango counts letter_spacing in 1024ths of a point, so 6000 is nearly 6 points. The returned
    // height places the tag line directly below the name.
    const int h = c.text(160, 146, "<span letter_spacing=\"6000\">" + blocks[0].text + "</span>", name);
    TextStyle tag;
    tag.font = "EB Garamond Italic 12";
    tag.colour = rgb(0xC0C8E0);
    tag.align = Align::CENTRE;
    c.text(160, 146 + h, blocks[1].text, tag);
    pages.push_back(c.picture());
  }
  {
    Canvas c(320, 200);
    c.fill(rgb(0x000000));
    set_blocks_centred(c, sources.page("kalborn_presents.txt"), 30, 8, 260, 184, theme);
    gilded_rule(c, 160, 14, 240);
    gilded_rule(c, 160, 186, 240);
    pages.push_back(c.picture());
  }
  std::vector<const Picture*> all;
  for (const Picture& p : pages) all.push_back(&p);
  const Palette palette = choose_palette(all, 256, {BLACK});
  return dithered_to_fit(SLOT2_BYTES, member_name(MEMBER_KALBORN), palette, [&](double dither) {
    std::vector<Indexed> frames;
    for (const Picture& p : pages) frames.push_back(reduce(p, palette, dither));
    return frames;
  });
}

// The dialogue screens, stacked at the left edge: each a window with the speaker's portrait, a name
// plate, the words and the player's answers.
std::vector<uint8_t> dialog(Sources& sources) {
  const int widths[3] = {236, 268, 300};
  const int heights[3] = {128, 120, 136};
  const auto rows = sources.table("dialog.txt");
  if (rows.size() != 3 || rows[0].size() != 3)
    throw std::runtime_error("dialog.txt: expected 3 lines RENDER|NAME|WORDS");
  std::vector<Picture> pages;
  for (int i = 0; i < 3; ++i) {
    const int w = widths[i], h = heights[i];
    Canvas c(w, h);
    c.fill(rgb(0x000000));
    c.vertical_gradient(0, 0, w, h, {rgb(0x3A2A1C), rgb(0x16100A)});
    c.bevel_frame(0, 0, w, h, 4, rgb(0xE8D8B0), rgb(0x8A7050), rgb(0x281C10));
    const Picture portrait_render = sources.render(rows[i][0]);
    const int ph = h - 16, pw = 80;
    Canvas back(pw, ph);
    back.vertical_gradient(0, 0, pw, ph, {rgb(0x283848), rgb(0x080C14)});
    // The portrait filling the window, cut to its shape around the face (the upper part).
    const double zoom = std::max(double(pw) / portrait_render.width, double(ph) / portrait_render.height);
    // Half the height of the cut as its centre puts the cut at the top of the render.
    back.place(detail(portrait_render, portrait_render.width / 2.0, (ph / zoom) / 2.0, zoom, pw, ph), 0, 0);
    framed_picture(c, back.picture(), 8, 8);
    const int tx = pw + 20, tw = w - tx - 10;
    c.vertical_gradient(tx, 8, tw, 16, {rgb(0x804018), rgb(0x401808)});
    TextStyle name;
    name.font = "EB Garamond SC Bold 12";
    name.colour = rgb(0xFFF0C0);
    name.align = Align::CENTRE;
    name.shadow = rgb(0x000000, 0.8);
    c.text(tx + tw / 2.0, 9, rows[i][1], name);
    TextStyle words;
    words.font = "EB Garamond 12";
    words.colour = rgb(0xF4ECD8);
    words.width = tw;
    words.shadow = rgb(0x000000, 0.8);
    const int used = c.text(tx, 30, "\u201C" + rows[i][2] + "\u201D", words);
    TextStyle answer = words;
    answer.font = "EB Garamond Italic 11";
    answer.colour = rgb(0xE8C070);
    // The answers normally start 34 above the bottom edge, and longer words push them down. In the
    // first window, 128 high, that is y = 94, but words 70 high move them to 30 + 70 + 4 = 104.
    const int ay = std::max(30 + used + 4, h - 34);
    c.text(tx, ay, "1. Tell me more.", answer);
    c.text(tx, ay + 13, "2. Farewell.", answer);
    pages.push_back(c.picture());
  }
  std::vector<const Picture*> all;
  for (const Picture& p : pages) all.push_back(&p);
  const Palette palette = choose_palette(all, 256, {BLACK});
  return dithered_to_fit(SLOT2_BYTES, member_name(MEMBER_DIALOG), palette, [&](double dither) {
    std::vector<Indexed> frames;
    for (const Picture& p : pages) frames.push_back(reduce(p, palette, dither));
    return frames;
  });
}

}  // namespace

std::vector<uint8_t> make_page_member(ShowMemberId member, Sources& sources) {
  switch (member) {
    case MEMBER_UMSETZ:
      return umsetz(sources);
    case MEMBER_MEHR:
      return mehr(sources);
    case MEMBER_MILLION:
      return million(sources);
    case MEMBER_LIEFER2:
      return liefer2(sources);
    case MEMBER_ORDER2:
      return order2(sources);
    case MEMBER_KALBORN:
      return kalborn(sources);
    case MEMBER_DIALOG:
      return dialog(sources);
    // A member that is no text page yields an empty vector, not an exception.
    default:
      return {};
  }
}

}  // namespace content
