// SPDX-License-Identifier: CC-BY-SA-4.0
// Members made from the POV-Ray renders: the five full-screen pictures with the pictures shown over them
// (quantized together, since they share the full-screen picture's palette), the logo, the hero portraits
// and the face.
#include <array>
#include <stdexcept>

#include "assets/working_buffers.h"
#include "canvas.h"
#include "formats/pictures/picture_builder.h"
#include "members.h"
#include "packing.h"

namespace content {
namespace {

const io::Rgb8 BLACK{0, 0, 0};

// The pictures drawn over a full-screen picture, at the size they are shown.
std::vector<Picture> overlays_of(const std::string& base, Sources& sources, const Picture& base_picture) {
  std::vector<Picture> out;
  if (base == "STADT") {
    for (const char* name : {"TAVERN", "SMITHY", "TEMPLE"}) out.push_back(sources.render(name));
  } else if (base == "DUNG1") {
    for (const char* name : {"DUNGPIC0", "DUNGPIC1", "DUNGPIC2"}) out.push_back(sources.render(name));
  } else if (base == "FIGHT1") {
    // Each fighter walks in as an opaque square; it carries the arena floor it stops on, so that it
    // stands in the picture when it arrives.
    constexpr std::array<std::array<int, 2>, 4> stops{{{99, 30}, {79, 100}, {179, 60}, {9, 140}}};
    for (int i = 0; i < 4; ++i) {
      Picture square = crop(base_picture, stops[i][0], stops[i][1], 58, 58);
      paste(square, sources.render("FIGHTER" + std::to_string(i)), 0, 0);
      out.push_back(square);
    }
  } else if (base == "MAP1") {
    if (sources.has_render("MAP2_0")) {
      for (int i = 0; i < 4; ++i) out.push_back(sources.render("MAP2_" + std::to_string(i)));
    } else {
      // Close-ups: a part of the map at twice its size in a bevelled frame with the region's name.
      constexpr std::array<std::array<int, 2>, 4> centres{{{78, 58}, {246, 62}, {96, 148}, {232, 146}}};
      const char* names[4] = {"The Ember Marches", "Frostmere Coast", "Harrowdeep Forest", "The Sunken Vale"};
      for (int i = 0; i < 4; ++i) {
        const Picture part = crop(base_picture, centres[i][0] - 31, centres[i][1] - 19, 62, 38);
        Canvas c(128, 80);
        c.place(resize(part, 124, 76), 2, 2);
        c.bevel_frame(0, 0, 128, 80, 3, rgb(0xFFF0B0), rgb(0xB08030), rgb(0x402008));
        c.rectangle(14, 64, 100, 13, rgb(0x1A1008, 0.85));
        TextStyle label;
        label.font = "Cardo Italic 10";
        label.colour = rgb(0xFFE8A0);
        label.align = Align::CENTRE;
        c.text(64, 64, names[i], label);
        out.push_back(c.picture());
      }
    }
  }
  return out;
}

struct Group {
  Picture base;
  std::vector<Picture> overlays;
  Palette palette;
};

Group quantized_group(const std::string& base, Sources& sources) {
  Group g;
  g.base = sources.render(base);
  g.overlays = overlays_of(base, sources, g.base);
  std::vector<const Picture*> all{&g.base};
  for (const Picture& p : g.overlays) all.push_back(&p);
  g.palette = choose_palette(all, 256, {BLACK});
  return g;
}

std::vector<uint8_t> raw_picture(const std::string& base, Sources& sources) {
  const Group g = quantized_group(base, sources);
  return formats::build_raw_picture(reduce(g.base, g.palette, 1.0).pixels, dac_bytes(g.palette));
}

// The overlays in slot 2; windows get smaller only when no dithering makes them fit. Fighters keep their
// size: the show reads them as 58 x 58.
std::vector<uint8_t> overlay_member(const std::string& member, const std::string& base, Sources& sources) {
  const Group g = quantized_group(base, sources);
  const bool fixed_size = base == "FIGHT1";
  constexpr double SCALES[] = {1.0, 0.92, 0.85, 0.78, 0.7};
  for (double scale : SCALES) {
    if (fixed_size && scale != 1.0) break;
    std::vector<Picture> shown;
    for (const Picture& p : g.overlays) {
      shown.push_back(scale == 1.0 ? p
                                   : resize(p, static_cast<int>(p.width * scale), static_cast<int>(p.height * scale)));
    }
    auto frames_at = [&](double dither) {
      std::vector<Indexed> frames;
      for (const Picture& p : shown) frames.push_back(reduce(p, g.palette, dither));
      return frames;
    };
    const formats::Pp20Preset search = *formats::pp20_preset_named("best");
    if (nvf_member(frames_at(0.0), g.palette, search).size() <= SLOT2_BYTES) {
      return dithered_to_fit(SLOT2_BYTES, member, g.palette, frames_at);
    }
  }
  throw std::runtime_error(member + ": its pictures do not fit the " + std::to_string(SLOT2_BYTES) +
                           " bytes of slot 2 even at " + std::to_string(static_cast<int>(SCALES[4] * 100)) +
                           " % of their size");
}

std::vector<uint8_t> logo(Sources& sources) {
  // Entries 0 to 31 are the title line's once it is shown, so the logo draws only with 32 to 255; its
  // background (and a keyed one) is entry 32, black.
  const Picture picture = sources.render("QOR_LOGO");
  const Picture* pictures[] = {&picture};
  Palette palette(32, BLACK);
  const Palette own = choose_palette(pictures, 224, {BLACK});
  palette.insert(palette.end(), own.begin(), own.end());
  const Indexed pixels = reduce(picture, palette, 1.0, 32, 32);
  return formats::build_packed_picture(pixels.pixels, dac_bytes(palette));
}

// A cut-out: entry 0 black for the keyed background, the rest of the colours for the figure.
std::vector<uint8_t> cut_out_pixels(const Picture& cut_out, int colours, Palette& palette) {
  const Picture picture = over_black(cut_out);
  const Picture* pictures[] = {&picture};
  palette = {BLACK};
  const Palette own = choose_palette(pictures, colours - 1);
  palette.insert(palette.end(), own.begin(), own.end());
  return reduce(picture, palette, 1.0, 0, 1).pixels;
}

std::vector<uint8_t> hero(const std::string& render, Sources& sources) {
  Palette palette;
  const std::vector<uint8_t> pixels = cut_out_pixels(sources.render(render), 32, palette);
  return formats::build_packed_picture(pixels, dac_bytes(palette));
}

std::vector<uint8_t> face(Sources& sources) {
  const Picture picture = sources.render("FACE");
  Palette palette;
  const std::vector<uint8_t> pixels = cut_out_pixels(picture, 64, palette);
  return nvf_member({{picture.width, picture.height, pixels}}, palette);
}

}  // namespace

std::vector<uint8_t> make_render_member(ShowMemberId member, Sources& sources) {
  // The renders of the heroes, by hero number.
  static const char* const HEROES[12] = {"HEXE",  "DRUIDE",  "JAEGER", "GAUKLER", "STREUNE", "KRIEGER",
                                         "ZWERG", "THORWAL", "FELF",   "WELF",    "AELF",    "MAGIER"};
  if (member >= MEMBER_DHEXE && member <= MEMBER_DMAGIER) return hero(HEROES[member - MEMBER_DHEXE], sources);
  switch (member) {
    case MEMBER_OKUART:
      return raw_picture("OKUART", sources);
    case MEMBER_MAP1:
      return raw_picture("MAP1", sources);
    case MEMBER_STADT:
      return raw_picture("STADT", sources);
    case MEMBER_DUNG1:
      return raw_picture("DUNG1", sources);
    case MEMBER_FIGHT1:
      return raw_picture("FIGHT1", sources);
    case MEMBER_MAP2:
      return overlay_member(member_name(member), "MAP1", sources);
    case MEMBER_STADT2:
      return overlay_member(member_name(member), "STADT", sources);
    case MEMBER_DUNGPICS:
      return overlay_member(member_name(member), "DUNG1", sources);
    case MEMBER_FIGHT2:
      return overlay_member(member_name(member), "FIGHT1", sources);
    case MEMBER_QOR_LOGO:
      return logo(sources);
    case MEMBER_FACE:
      return face(sources);
    default:
      return {};
  }
}

}  // namespace content
