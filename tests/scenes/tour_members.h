// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixture members of the hero slogans, the single pages and the tour of the game's screens: small
// pictures in solid or banded colours, so that every pixel on the screen tells which member, frame and
// row it came from.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/member_placements.h"
#include "scene_fixture.h"

namespace scene_test {

// Background colours of the full-screen pictures stay below 200; the frames laid over them use 200 and up.
inline uint8_t background_colour(int x, int y) { return static_cast<uint8_t>(1 + (x * 3 + y * 7) % 199); }

inline Bytes background_picture() {
  Bytes pixels(64000);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pixels[static_cast<std::size_t>(y) * 320 + x] = background_colour(x, y);
  return pixels;
}

// Paints an inclusive rectangle into a 320 x 200 frame, cut to the frame: the expected screen of a test.
inline void paint(Bytes& frame, int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = std::max(y0, 0); y <= std::min(y1, 199); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, 319); ++x) frame[static_cast<std::size_t>(y) * 320 + x] = colour;
}

inline formats::NvfFrame solid_frame(int width, int height, uint8_t colour) {
  return {width, height, Bytes(static_cast<std::size_t>(width) * height, colour)};
}

// Portrait pixels 0 to 31; every 16th diagonal is colour 0, which an even hero keeps as 0.
inline uint8_t portrait_pixel(int hero, int x, int y) {
  return (x + y) % 16 == 0 ? 0 : static_cast<uint8_t>(1 + (x / 8 + y / 8 + hero) % 31);
}

inline Bytes portrait_pixels(int hero) {
  Bytes pixels(PORTRAIT_PIXELS);
  for (int y = 0; y < PORTRAIT_HEIGHT; ++y)
    for (int x = 0; x < PORTRAIT_WIDTH; ++x)
      pixels[static_cast<std::size_t>(y) * PORTRAIT_WIDTH + x] = portrait_pixel(hero, x, y);
  return pixels;
}

inline Bytes portrait_palette(int hero) { return palette(32, static_cast<uint8_t>(10 + hero)); }

inline Member portrait_fixture(int hero) {
  return packed_picture_member(member_name(portrait_member(hero)), portrait_pixels(hero), portrait_palette(hero));
}

// The slogan of hero i: 100 x 20 pixels of colour 100 + i.
inline constexpr int SLOGAN_WIDTH = 100;
inline constexpr int SLOGAN_HEIGHT = 20;
inline uint8_t slogan_colour(int hero) { return static_cast<uint8_t>(100 + hero); }

inline std::vector<Member> slogan_members() {
  std::vector<Member> members;
  for (int hero = 0; hero < HEROES; ++hero) members.push_back(portrait_fixture(hero));
  std::vector<formats::NvfFrame> slogans;
  for (int hero = 0; hero < HEROES; ++hero) {
    slogans.push_back(solid_frame(SLOGAN_WIDTH, SLOGAN_HEIGHT, slogan_colour(hero)));
  }
  members.push_back(nvf_member("SLOGANS.NVF", slogans, palette(32, 1)));
  return members;
}

inline Member mehr_member() { return nvf_member("MEHR.NVF", {frame(200, 100, 1)}, palette(32, 2)); }
inline Member liefer2_member() {
  return nvf_member("LIEFER2.NVF", {frame(180, 90, 3), frame(160, 80, 40)}, palette(16, 3));
}

// Title cards: card n is banded from colour 8 * n, one colour a row.
inline Member ldung_member(int card_width = 200, int card_height = 24) {
  std::vector<formats::NvfFrame> cards;
  for (int n = 0; n < 5; ++n) cards.push_back(frame(card_width, card_height, static_cast<uint8_t>(n * 8)));
  return nvf_member("LDUNG.NVF", cards, palette(32, 4));
}

inline Member raw_background(const std::string& name) {
  return raw_picture_member(name, background_picture(), palette(256, 5));
}

inline constexpr int OVERLAY_WIDTH = 60;
inline constexpr int OVERLAY_HEIGHT = 40;
inline uint8_t overlay_colour(int n) { return static_cast<uint8_t>(210 + n); }
inline Member map2_member() {
  std::vector<formats::NvfFrame> overlays;
  for (int n = 0; n < 4; ++n) overlays.push_back(solid_frame(OVERLAY_WIDTH, OVERLAY_HEIGHT, overlay_colour(n)));
  return nvf_member("MAP2.NVF", overlays, palette(32, 6));
}

// Window pictures: the first and last fill their window, the middle one is smaller.
inline uint8_t window_colour(int n) { return static_cast<uint8_t>(220 + n); }
inline Member windows_member(const std::string& name) {
  return nvf_member(
      name,
      {solid_frame(WINDOW_WIDTH, WINDOW_HEIGHT, window_colour(0)), solid_frame(150, 100, window_colour(1)),
       solid_frame(WINDOW_WIDTH, WINDOW_HEIGHT, window_colour(2))},
      palette(32, 7));
}

inline uint8_t dialog_colour(int n) { return static_cast<uint8_t>(230 + n); }
inline Member dialog_member() {
  return nvf_member("DIALOG.NVF",
                    {solid_frame(100, 50, dialog_colour(0)), solid_frame(80, 60, dialog_colour(1)),
                     solid_frame(60, 40, dialog_colour(2))},
                    palette(256, 8));
}

inline uint8_t figure_colour(int n) { return static_cast<uint8_t>(200 + n); }
inline Member fight2_member() {
  std::vector<formats::NvfFrame> figures;
  for (int n = 0; n < 4; ++n) figures.push_back(solid_frame(FIGURE_SIZE, FIGURE_SIZE, figure_colour(n)));
  return nvf_member("FIGHT2.NVF", figures, palette(32, 9));
}

inline uint8_t order_colour(int n) { return static_cast<uint8_t>(240 + n); }
inline Member order2_member() {
  return nvf_member("ORDER2.NVF",
                    {solid_frame(300, 180, order_colour(0)), solid_frame(100, 50, order_colour(1)),
                     solid_frame(200, 120, order_colour(2))},
                    palette(32, 11));
}

}  // namespace scene_test
