/*
 * Tests whether a member fits the way its scene uses it and returns the first misfit as a sentence
 * fragment. Portraits are judged by their unpacked size alone; other members are looked up in a
 * table that gives the frame count, the trailing palette bytes and a function for the room of each
 * frame. Members in neither group have no limits here and return none. For containers the checks
 * run from structure to frame count, frame sizes and palette, the later ones relying on the
 * earlier.
 */
#include "formats/placement_limits.h"

#include <algorithm>
#include <string_view>
#include <array>

#include "assets/member_placements.h"
#include "assets/pp20.h"
#include "assets/working_buffers.h"
#include "formats/nvf_reader.h"

namespace formats {
namespace {

constexpr int16_t SCREEN_WIDTH = 320;
constexpr int16_t SCREEN_HEIGHT = 200;

// The room a frame has where its scene puts it; an exact room must be filled to the pixel.
struct Room {
  int width;
  int height;
  std::string place;
  bool exact = false;
};

struct FramePlaces {
  ShowMemberId member;
  int frames;              // the scene shows frames 0 .. frames - 1
  uint32_t palette_bytes;  // read from the member's end
  // Called only with 0 to frames - 1, which lets the functions index their position tables
  // directly.
  Room (*room)(int frame);
};

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

Room whole_screen(int) { return {SCREEN_WIDTH, SCREEN_HEIGHT, "the screen"}; }
// Even and odd heroes have separate columns, each with its own right end; the height runs from
// SLOGAN_Y to the bottom of the screen.
Room slogan_column(int hero) {
  const bool even = hero % 2 == 0;
  const int x = even ? EVEN_SLOGAN_X : ODD_SLOGAN_X;
  const int end = even ? EVEN_SLOGAN_COLUMN_END : ODD_SLOGAN_COLUMN_END;
  return {end - x, SCREEN_HEIGHT - SLOGAN_Y, "the column beside the portrait at " + at(x, SLOGAN_Y)};
}
// The room is what remains to the right and bottom edges: at (200, 50) a frame may be at most 120
// x 150.
Room map_overlay(int n) {
  const FramePosition p = map2_positions[static_cast<std::size_t>(n)];
  return {SCREEN_WIDTH - p.x, SCREEN_HEIGHT - p.y, "its place at " + at(p.x, p.y)};
}
Room framed_window(int) { return {WINDOW_WIDTH, WINDOW_HEIGHT, "a framed window"}; }
Room dialogue_row(int n) {
  const int y = dialog_rows[static_cast<std::size_t>(n)];
  return {SCREEN_WIDTH, SCREEN_HEIGHT - y, "its place at " + at(0, y)};
}
Room figure(int) { return {FIGURE_SIZE, FIGURE_SIZE, "a figure", true}; }

// Palette bytes are 3 a colour: 96 is 32 colours, 48 is 16, 768 is 256, and 0 asks for none. Frame
// counts taken from a position table's size() keep frame numbers inside that table.
const std::array<FramePlaces, 10> PLACES{{
    {MEMBER_SLOGANS, HEROES, 0, slogan_column},
    {MEMBER_MEHR, 1, 96, whole_screen},
    {MEMBER_LIEFER2, 2, 48, whole_screen},
    {MEMBER_LDUNG, 5, 96, whole_screen},
    {MEMBER_MAP2, static_cast<int>(map2_positions.size()), 0, map_overlay},
    {MEMBER_STADT2, FRAMED_WINDOWS, 0, framed_window},
    {MEMBER_DUNGPICS, FRAMED_WINDOWS, 0, framed_window},
    {MEMBER_DIALOG, static_cast<int>(dialog_rows.size()), 768, dialogue_row},
    {MEMBER_FIGHT2, static_cast<int>(fight2_rows.size()), 0, figure},
    {MEMBER_ORDER2, ORDER_PAGES, 96, whole_screen},
}};

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::optional<std::string> frames_problem(const FramePlaces& places, std::span<const uint8_t> bytes) {
  NvfContents contents;
  try {
    contents = read_nvf(bytes);
  } catch (const NvfFormatError& e) {
    return std::string("is not a usable NVF container: ") + e.what();
  }
  const int count = static_cast<int>(contents.frames.size());
  // Must come before the loop, which indexes frames by number. Extra frames are accepted and not
  // measured.
  if (count < places.frames) {
    return "has " + std::to_string(count) + " frames, fewer than the " + std::to_string(places.frames) +
           " its scene shows";
  }
  for (int n = 0; n < places.frames; ++n) {
    const NvfFrameInfo& f = contents.frames[static_cast<std::size_t>(n)];
    const Room room = places.room(n);
    const std::string frame = "frame " + std::to_string(n) + " of " + size_text(f.width, f.height);
    // An exact room refuses smaller frames too, which the test below would let pass.
    if (room.exact && (f.width != room.width || f.height != room.height)) {
      return "has " + frame + "; its scene reads " + room.place + " as " + size_text(room.width, room.height);
    }
    if (f.width > room.width || f.height > room.height) {
      return "has " + frame + ", larger than the " + size_text(room.width, room.height) + " of " + room.place;
    }
  }
  // Cannot wrap, as read_nvf keeps frames_end within the container. With 90 bytes left and 96
  // needed, the member is refused.
  const uint64_t after_frames = bytes.size() - contents.frames_end;
  if (after_frames < places.palette_bytes) {
    return "has " + std::to_string(after_frames) + " bytes after its frames, fewer than the " +
           std::to_string(places.palette_bytes) + "-byte palette its scene reads at its end";
  }
  return std::nullopt;
}

std::optional<std::string> portrait_problem(std::span<const uint8_t> bytes) {
  const int32_t unpacked = pp20_declared_length(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // A negative length appears as 0 in the message and falls to the first test below.
  const std::string unpacks = "unpacks to " + std::to_string(std::max(unpacked, 0)) + " bytes";
  if (unpacked < static_cast<int32_t>(PORTRAIT_BYTES)) {
    return unpacks + ", fewer than the " + std::to_string(PORTRAIT_BYTES) + " of a portrait (" +
           size_text(PORTRAIT_WIDTH, PORTRAIT_HEIGHT) + " pixels, 2 bytes, a 96-byte palette)";
  }
  if (unpacked > static_cast<int32_t>(SLOT2_OFFSET)) {
    return unpacks + ", more than the " + std::to_string(SLOT2_OFFSET) +
           " below load slot 2, where \"SLOGANS.NVF\" is held while the portraits are shown";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> placement_problem(ShowMemberId member, std::span<const uint8_t> bytes) {
  // The portraits are HEROES consecutive ids, so a half-open range finds them.
  if (member >= FIRST_PORTRAIT && member < FIRST_PORTRAIT + HEROES) return portrait_problem(bytes);
  for (const FramePlaces& places : PLACES) {
    if (places.member == member) return frames_problem(places, bytes);
  }
  return std::nullopt;
}

}  // namespace formats
