// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the scenes put the frames of their members on a 320 x 200 frame, and how large those frames may
// be there. The scenes place their pictures by these tables, and the archive check holds each member to
// the same places, so that the two cannot drift apart.
#include <array>
#include <cstdint>

#include "assets/members.h"
#include "pc/screen.h"

struct FramePosition {
  int16_t x;
  int16_t y;
};

// The hero portraits, members FIRST_PORTRAIT + n for hero n, once unpacked: 128 x 184 pixels, 2 bytes
// that are not read, a 32-colour palette. They unpack into load slot 1 while "SLOGANS.NVF" is held in
// slot 2, so they must end before slot 2 begins.
inline constexpr int HEROES = SHOW_MEMBERS[MEMBER_SLOGANS].frames.count;  // a slogan each
inline constexpr ShowMemberId FIRST_PORTRAIT = MEMBER_DHEXE;
static_assert(FIRST_PORTRAIT + HEROES - 1 == MEMBER_DMAGIER);
inline constexpr ShowMemberId portrait_member(int hero) { return static_cast<ShowMemberId>(FIRST_PORTRAIT + hero); }
inline constexpr int16_t PORTRAIT_WIDTH = PORTRAIT.width;
inline constexpr int16_t PORTRAIT_HEIGHT = PORTRAIT.height;
inline constexpr uint32_t PORTRAIT_PIXELS = PORTRAIT_WIDTH * PORTRAIT_HEIGHT;  // 23552
inline constexpr uint32_t PORTRAIT_PALETTE_AT = picture_palette_offset(PORTRAIT);
inline constexpr uint32_t PORTRAIT_COLOURS = PORTRAIT.colours;
inline constexpr uint32_t PORTRAIT_BYTES = PORTRAIT_PALETTE_AT + palette_bytes(PORTRAIT);  // 23650

// The slogans of "SLOGANS.NVF" stand beside the portrait: an even hero's at x = 20 left of the portrait
// (which starts at column 192), an odd hero's at x = 180, right of the portrait and its band.
inline constexpr int16_t SLOGAN_Y = 30;
inline constexpr int16_t EVEN_SLOGAN_X = 20;
inline constexpr int16_t EVEN_SLOGAN_COLUMN_END = 192;
inline constexpr int16_t ODD_SLOGAN_X = 180;
inline constexpr int16_t ODD_SLOGAN_COLUMN_END = pc::SCREEN_WIDTH;

// The overlays of "MAP2.NVF" over the map.
inline constexpr auto map2_positions = std::to_array<FramePosition>({{50, 30}, {80, 40}, {110, 70}, {60, 100}});
static_assert(map2_positions.size() == SHOW_MEMBERS[MEMBER_MAP2].frames.count);

// The framed windows of "STADT2.NVF" over the town and of "DUNGPICS.NVF" over the dungeon: a block of
// colour 0 one pixel up and left of the position, and the window's picture, at most 211 x 138, inside it.
inline constexpr MemberFrames WINDOW_PICTURES = SHOW_MEMBERS[MEMBER_STADT2].frames;
static_assert(SHOW_MEMBERS[MEMBER_DUNGPICS].frames.count == WINDOW_PICTURES.count &&
              SHOW_MEMBERS[MEMBER_DUNGPICS].frames.room_width == WINDOW_PICTURES.room_width &&
              SHOW_MEMBERS[MEMBER_DUNGPICS].frames.room_height == WINDOW_PICTURES.room_height);
inline constexpr int FRAMED_WINDOWS = WINDOW_PICTURES.count;
inline constexpr int16_t WINDOW_WIDTH = WINDOW_PICTURES.room_width;
inline constexpr int16_t WINDOW_HEIGHT = WINDOW_PICTURES.room_height;
inline constexpr auto stadt2_positions = std::to_array<FramePosition>({{100, 40}, {60, 30}, {30, 70}});
inline constexpr auto dungpics_positions = std::to_array<FramePosition>({{100, 40}, {60, 30}, {30, 70}});
static_assert(stadt2_positions.size() == FRAMED_WINDOWS && dungpics_positions.size() == FRAMED_WINDOWS);

// The dialogue pictures of "DIALOG.NVF" at the left edge, on these rows.
inline constexpr auto dialog_rows = std::to_array<int16_t>({40, 30, 60});
static_assert(dialog_rows.size() == SHOW_MEMBERS[MEMBER_DIALOG].frames.count);

// The order pages of "ORDER2.NVF", each centred.
inline constexpr int16_t ORDER_PAGES = SHOW_MEMBERS[MEMBER_ORDER2].frames.count;

// The figures of "FIGHT2.NVF": each read as 58 x 58 pixels, walking in on its row to its end column.
inline constexpr MemberFrames FIGURES = SHOW_MEMBERS[MEMBER_FIGHT2].frames;
static_assert(FIGURES.room_width == FIGURES.room_height);
inline constexpr int16_t FIGURE_SIZE = FIGURES.room_width;
inline constexpr auto fight2_rows = std::to_array<int16_t>({30, 100, 60, 140});
inline constexpr auto fight2_end_x = std::to_array<int16_t>({100, 80, 180, 10});
static_assert(fight2_rows.size() == FIGURES.count && fight2_end_x.size() == FIGURES.count);
