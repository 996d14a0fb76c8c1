// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixture members for the scenes that open a pass: the publisher pages, the opening picture, the centred
// page, the logo, the title line, the million and the face pages. Every picture is made of bands of
// colours that tell where each pixel came from.
#include <vector>

#include "assets/members.h"
#include "scene_fixture.h"

namespace scene_test {

inline formats::NvfFrame publisher_page(int n) {
  static const int sizes[3][2] = {{200, 100}, {240, 120}, {160, 80}};
  return frame(sizes[n][0], sizes[n][1], static_cast<uint8_t>(10 + 60 * n));
}
inline Bytes publisher_palette() { return palette(256, 1); }
inline Member publisher_member() {
  return nvf_member(member_name(MEMBER_KALBORN), {publisher_page(0), publisher_page(1), publisher_page(2)},
                    publisher_palette());
}

// Pixel (x, y) of the opening picture: neighbours differ in both directions.
inline uint8_t opening_pixel(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 13); }
inline Bytes opening_picture() {
  Bytes pixels(64000);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = opening_pixel(x, y);
  return pixels;
}
inline Bytes opening_palette() { return palette(256, 2); }
inline Member opening_member() {
  return raw_picture_member(member_name(MEMBER_OKUART), opening_picture(), opening_palette());
}

inline formats::NvfFrame umsetz_page() { return frame(100, 50, 30); }
inline Bytes umsetz_palette() { return palette(32, 3); }
inline Member umsetz_member() { return nvf_member(member_name(MEMBER_UMSETZ), {umsetz_page()}, umsetz_palette()); }

// The logo: 320 x 140, two rows per colour from colour 40 on.
inline Bytes logo_pixels() { return banded_picture(320, 140, 40, 2); }
inline Bytes logo_palette() { return palette(256, 4); }
inline Member logo_member() {
  return packed_picture_member(member_name(MEMBER_QOR_LOGO), logo_pixels(), logo_palette());
}

// A title line of odd width, placed at x = (320 - 201) / 2 = 59.
inline formats::NvfFrame title_line() { return frame(201, 30, 120); }
inline Bytes title_palette() { return palette(32, 5); }
inline Member title_member() { return nvf_member(member_name(MEMBER_TITEL), {title_line()}, title_palette()); }

// The million page stores the targets of 16 colours only, in its last 48 bytes; they include 63s.
inline formats::NvfFrame million_page() { return frame(120, 60, 0); }
inline Bytes million_palette() {
  Bytes colours = palette(16, 6);
  colours[0] = 63;
  colours[47] = 63;
  return colours;
}
inline Member million_member() { return nvf_member(member_name(MEMBER_MILLION), {million_page()}, million_palette()); }

inline formats::NvfFrame face_picture() { return frame(90, 70, 2); }
inline Bytes face_palette() { return palette(64, 7); }
inline Member face_member() { return nvf_member(member_name(MEMBER_FACE), {face_picture()}, face_palette()); }

// Built once: packing the logo is the slow part.
inline const std::vector<Member>& opening_members() {
  static const std::vector<Member> members = {publisher_member(), opening_member(), umsetz_member(), logo_member(),
                                              title_member(),     million_member(), face_member()};
  return members;
}

// The 320 x 200 frame with the w x h frame's pixels at (x, y) on colour 0.
inline Bytes placed(const formats::NvfFrame& f, int x, int y) {
  Bytes out(64000, 0);
  for (int row = 0; row < f.height; ++row)
    for (int col = 0; col < f.width; ++col) {
      if (x + col >= 0 && x + col < 320 && y + row >= 0 && y + row < 200) {
        out[(y + row) * 320 + x + col] = f.pixels[row * f.width + col];
      }
    }
  return out;
}
inline Bytes centred(const formats::NvfFrame& f) { return placed(f, (320 - f.width) / 2, (200 - f.height) / 2); }

// The screen as the wave reveal leaves the logo once it has settled: rows 15 to 140 from the work buffer
// (the logo in its rows 10 to 149), the rest colour 0.
inline Bytes settled_logo() {
  const Bytes logo = logo_pixels();
  Bytes out(64000, 0);
  for (int y = 15; y <= 140; ++y) std::copy_n(logo.begin() + (y - 10) * 320, 320, out.begin() + y * 320);
  return out;
}

}  // namespace scene_test
