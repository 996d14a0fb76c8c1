// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/placement_limits.h"

#include <array>

#include "assets/member_placements.h"
#include "assets/pp20.h"
#include "assets/working_buffers.h"
#include "formats/pictures/nvf_reader.h"
#include "pc/screen.h"

namespace formats {
namespace {

using pc::SCREEN_HEIGHT;
using pc::SCREEN_WIDTH;

// The room frame n has where its scene puts it; an exact room must be filled to the pixel.
struct Room {
  int width;
  int height;
  std::string place;
  bool exact = false;
};

// Ties a container to the function that gives the room of its frame n. These functions index their
// position tables unchecked, so a table needs at least as many entries as the frame count in
// SHOW_MEMBERS, which bounds the n that frames_problem passes.
struct FramePlaces {
  ShowMemberId member;
  Room (*room)(int frame);
};

// Built by appending: GCC 12 optimising "(" + std::to_string(x) warns of a copy that may overlap itself
// (-Wrestrict), which it is not.
std::string at(int x, int y) {
  std::string text = "(";
  text += std::to_string(x) + ", " + std::to_string(y) + ")";
  return text;
}

// The frame number is the hero's number, and its parity picks the column. The width runs from the
// column's left edge to its end, the height from SLOGAN_Y to the bottom of the screen.
Room slogan_column(int hero) {
  const bool even = hero % 2 == 0;
  const int x = even ? EVEN_SLOGAN_X : ODD_SLOGAN_X;
  const int end = even ? EVEN_SLOGAN_COLUMN_END : ODD_SLOGAN_COLUMN_END;
  return {end - x, SCREEN_HEIGHT - SLOGAN_Y, "the column beside the portrait at " + at(x, SLOGAN_Y)};
}
// What is left of the screen right of and below the place: at (100, 50) on 320 x 200, a frame may
// be up to 220 x 150.
Room map_overlay(int n) {
  const FramePosition p = map2_positions[static_cast<std::size_t>(n)];
  return {SCREEN_WIDTH - p.x, SCREEN_HEIGHT - p.y, "its place at " + at(p.x, p.y)};
}
Room dialogue_row(int n) {
  const int y = dialog_rows[static_cast<std::size_t>(n)];
  return {SCREEN_WIDTH, SCREEN_HEIGHT - y, "its place at " + at(0, y)};
}
// The same for every frame, and exact, so a smaller figure is refused as well.
Room figure(int) { return {FIGURE_SIZE, FIGURE_SIZE, "a figure", true}; }

constexpr std::array<FramePlaces, 4> PLACES{{
    {MEMBER_SLOGANS, slogan_column},
    {MEMBER_MAP2, map_overlay},
    {MEMBER_DIALOG, dialogue_row},
    {MEMBER_FIGHT2, figure},
}};

std::optional<std::string> frames_problem(const FramePlaces& places, std::span<const uint8_t> bytes) {
  const std::optional<NvfContents> contents = read_nvf_if_valid(bytes);
  if (!contents) return std::nullopt;  // member_problem names what is wrong with the container itself
  const int shown = SHOW_MEMBERS[places.member].frames.count;
  // Frames past the count the scene shows are not measured, and a container with fewer frames is
  // not reported here.
  for (int n = 0; n < shown && n < static_cast<int>(contents->frames.size()); ++n) {
    const NvfFrameInfo& f = contents->frames[static_cast<std::size_t>(n)];
    const Room room = places.room(n);
    const std::string frame = "frame " + std::to_string(n) + " of " + size_text(f.width, f.height);
    // Tested before the general limit, which a frame that is too small would pass: 57 x 58 fits in
    // 58 x 58 but is not the size the scene reads.
    if (room.exact && (f.width != room.width || f.height != room.height)) {
      return "has " + frame + "; its scene reads " + room.place + " as " + size_text(room.width, room.height);
    }
    if (f.width > room.width || f.height > room.height) {
      return "has " + frame + ", larger than the " + size_text(room.width, room.height) + " of " + room.place;
    }
  }
  return std::nullopt;
}

std::optional<std::string> portrait_problem(std::span<const uint8_t> bytes) {
  const int32_t unpacked = pp20_declared_length(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Exactly SLOT2_OFFSET bytes still pass, since the last one then lies just below the slot. The
  // cast keeps the comparison signed.
  if (unpacked <= static_cast<int32_t>(SLOT2_OFFSET)) return std::nullopt;
  return "unpacks to " + std::to_string(unpacked) + " bytes, more than the " + std::to_string(SLOT2_OFFSET) +
         " below load slot 2, where \"SLOGANS.NVF\" is held while the portraits are shown";
}

}  // namespace

std::optional<std::string> placement_problem(ShowMemberId member, std::span<const uint8_t> bytes) {
  // The portraits' ids are consecutive, HEROES of them from FIRST_PORTRAIT, and are tested by
  // unpacked length instead of by frame size.
  if (member >= FIRST_PORTRAIT && member < FIRST_PORTRAIT + HEROES) return portrait_problem(bytes);
  for (const FramePlaces& places : PLACES) {
    if (places.member == member) return frames_problem(places, bytes);
  }
  return std::nullopt;
}

}  // namespace formats
