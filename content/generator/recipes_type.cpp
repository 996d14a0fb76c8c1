// SPDX-License-Identifier: CC-BY-SA-4.0
// Members that are mostly type: the title line under the logo, the five title cards and the twelve
// hero slogans.
#include <stdexcept>

#include "assets/working_buffers.h"
#include "canvas.h"
#include "members.h"
#include "packing.h"

namespace content {
namespace {

const io::Rgb8 BLACK{0, 0, 0};
const io::Rgb8 GREEN{0, 255, 0};

Picture title_line(Sources& sources) {
  const std::vector<TextBlock> blocks = sources.page("titel.txt");
  Canvas c(320, 48);
  c.fill(rgb(0x000000));
  const std::string heading = "<span letter_spacing=\"1024\">" + blocks[0].text + "</span>";
  TextStyle title;
  title.colour = rgb(0xFFF6C0);
  title.colour_bottom = rgb(0xC06818);
  title.align = Align::CENTRE;
  title.shadow = rgb(0x602008, 1);
  title = c.fitted(heading, title, "EB Garamond SC Bold", 22, 308);
  const int h = c.text(160, 1, heading, title);
  TextStyle line;
  line.font = "EB Garamond Italic 12";
  line.colour = rgb(0xE8D8B0);
  line.align = Align::CENTRE;
  c.text(160, std::min(h, 31), blocks[1].text, line);
  return c.picture();
}

std::vector<uint8_t> titel(Sources& sources) {
  const Palette palette = title_line_palette(sources);
  return nvf_member({reduce(title_line(sources), palette, 1.0)}, palette);
}

// The cards are drawn with the DAC's entries 32 up black, so they use colours 0 to 31 only.
std::vector<uint8_t> ldung(Sources& sources) {
  const auto rows = sources.table("cards.txt");
  if (rows.size() != 5) throw std::runtime_error("cards.txt: expected 5 lines TITLE|LINE");
  std::vector<Picture> cards;
  for (const auto& row : rows) {
    Canvas c(256, 72);
    c.fill(rgb(0x000000));
    c.vertical_gradient(0, 0, 256, 72, {rgb(0x4A1010), rgb(0x180404)});
    c.radial_glow(128, 30, 120, rgb(0x803018, 0.5), rgb(0x803018, 0));
    c.bevel_frame(0, 0, 256, 72, 4, rgb(0xFFF0B0), rgb(0xB08030), rgb(0x3A2006));
    TextStyle title;
    title.colour = rgb(0xFFF6C0);
    title.colour_bottom = rgb(0xC06818);
    title.align = Align::CENTRE;
    title.shadow = rgb(0x000000, 0.9);
    title = c.fitted(row[0], title, "Fust & Schoeffer", 30, 236);
    c.text(128, 6, row[0], title);
    TextStyle line;
    line.font = "EB Garamond Italic 12";
    line.colour = rgb(0xF0DCA8);
    line.align = Align::CENTRE;
    line.shadow = rgb(0x000000, 0.8);
    c.text(128, 50, row.size() > 1 ? row[1] : "", line);
    cards.push_back(c.picture());
  }
  std::vector<const Picture*> all;
  for (const Picture& p : cards) all.push_back(&p);
  const Palette palette = choose_palette(all, 32, {BLACK});
  return dithered_to_fit(SLOT2_BYTES, member_name(MEMBER_LDUNG), palette, [&](double dither) {
    std::vector<Indexed> frames;
    for (const Picture& p : cards) frames.push_back(reduce(p, palette, dither));
    return frames;
  });
}

// The slogans are drawn in whatever the DAC holds but entry 254, which the scene makes red, and entry 0,
// black behind them: so two colours, type without anti-aliasing.
std::vector<uint8_t> slogans(Sources& sources) {
  const auto rows = sources.table("slogans.txt");
  if (rows.size() != 12) throw std::runtime_error("slogans.txt: expected 12 lines NAME|SLOGAN");
  std::vector<Indexed> frames;
  for (int i = 0; i < 12; ++i) {
    // The room beside the portrait, less a margin: the odd heroes' words would otherwise run to the
    // screen's right edge, the even heroes' up to the portrait.
    const int limit = (i % 2 == 0 ? 172 : 140) - 8;
    TextStyle name;
    name.font = "DejaVu Serif Bold 15";
    name.antialias = false;
    name.width = limit;
    TextStyle words;
    words.font = "DejaVu Serif 11";
    words.antialias = false;
    words.width = limit;
    words.spacing = 3;
    Canvas c(limit, 160);
    c.fill(rgb(0x000000));
    name = c.fitted(rows[i][0], name, "DejaVu Serif Bold", 15, limit);
    const int h = c.text(0, 0, rows[i][0], name);
    // Hinted type without anti-aliasing loses a pixel here and there between words ("Sevenyears"): each
    // space gets one more.
    const std::string slogan =
        with_word_spaces(rows[i].size() > 1 ? rows[i][1] : "", "<span letter_spacing=\"1024\"> </span>");
    const int total = h + 8 + c.text(0, h + 8, slogan, words);
    const Picture p = c.picture();
    // The frame is the ink's bounding box in width, and the text's height.
    int right = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (p.at(x, y).r > 127) right = std::max(right, x + 1);
      }
    }
    Indexed frame{right, total + 2, {}};
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) frame.pixels.push_back(p.at(x, y).r > 127 ? 254 : 0);
    }
    frames.push_back(frame);
  }
  Palette palette(256, BLACK);
  palette[254] = {255, 0, 0};
  return nvf_member(frames, palette);
}

}  // namespace

Palette title_line_palette(Sources& sources) {
  // Entry 2 is green from the start: the second "available soon" page turns it green, and the title line,
  // still on the screen then, uses none of it.
  const Picture line = title_line(sources);
  const Picture* pictures[] = {&line};
  return choose_palette(pictures, 32, {BLACK, {0, 0, 0}, GREEN});
}

std::vector<uint8_t> make_type_member(ShowMemberId member, Sources& sources) {
  switch (member) {
    case MEMBER_TITEL:
      return titel(sources);
    case MEMBER_LDUNG:
      return ldung(sources);
    case MEMBER_SLOGANS:
      return slogans(sources);
    default:
      return {};
  }
}

}  // namespace content
