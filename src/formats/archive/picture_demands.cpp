// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/picture_demands.h"

#include <algorithm>
#include <map>

#include "assets/members.h"
#include "formats/archive/member_limits.h"
#include "formats/archive/shown_pictures.h"

namespace formats {
namespace {

// The highest pixel value each scene's palette covers: a page shown with its 32 colours must not draw in
// entry 40, whose colour is whatever an earlier picture left there. Frame counts, sizes and places are
// the member table's (form_limits, placement_limits).
struct ColourRange {
  ShowMemberId member;
  // Inclusive: 31 allows 32 colours.
  int highest;
};

// A member without a row here has no limit from this table, though frame_problem may set one in
// its switch.
constexpr ColourRange COLOUR_RANGES[] = {
    {MEMBER_UMSETZ, 31}, {MEMBER_MEHR, 31},  {MEMBER_TITEL, 31},  {MEMBER_MILLION, 15},
    {MEMBER_FACE, 63},   {MEMBER_LDUNG, 31}, {MEMBER_ORDER2, 31}, {MEMBER_LIEFER2, 31},
};

constexpr int TITLE_CARD_MIN_WIDTH = 32;  // a narrower card never comes out of its shear

// A frame without pixels gives 0, which passes every upper limit; lowest_pixel gives 255 for the
// same reason.
int highest_pixel(const ShownFrame& f) {
  return f.pixels.empty() ? 0 : *std::max_element(f.pixels.begin(), f.pixels.end());
}

int lowest_pixel(const ShownFrame& f) {
  return f.pixels.empty() ? 255 : *std::min_element(f.pixels.begin(), f.pixels.end());
}

// The first three values of dac are the components of colour 0.
bool black_colour_0(const ShownFrame& f) { return f.dac[0] == 0 && f.dac[1] == 0 && f.dac[2] == 0; }

// Checks one frame against the colour table, then against the rules of its own member, and returns
// the first failure as a fragment that follows the member's name.
std::optional<std::string> frame_problem(ShowMemberId member, const ShownFrame& f) {
  const std::string frame = "frame " + std::to_string(f.frame);
  for (const ColourRange& range : COLOUR_RANGES) {
    // The second "available soon" page is shown in the title line's 32 colours, the first in its own 16.
    const int highest = member == MEMBER_LIEFER2 && f.frame == 0 ? 15 : range.highest;
    // For MEMBER_LIEFER2 a pixel of 20 is refused in frame 0, where the limit is 15, but allowed
    // in frame 1, where it is 31.
    if (range.member == member && highest_pixel(f) > highest) {
      return "has " + frame + " with colour " + std::to_string(highest_pixel(f)) + "; the scene sets colours 0 to " +
             std::to_string(highest) + " only";
    }
  }
  switch (member) {
    case MEMBER_SLOGANS:
      for (uint8_t p : f.pixels) {
        if (p != 0 && p != 254) {
          return "has " + frame + " with colour " + std::to_string(p) + "; a slogan may use only 254 (red) and 0";
        }
      }
      break;
    case MEMBER_LDUNG:
      if (f.width < TITLE_CARD_MIN_WIDTH) {
        return "has " + frame + " " + std::to_string(f.width) + " pixels wide; a title card needs " +
               std::to_string(TITLE_CARD_MIN_WIDTH) + " to come into view";
      }
      break;
    case MEMBER_FACE:
      if (!black_colour_0(f))
        return std::string("has a colour 0 that is not black; the next heroes' background shows in it");
      break;
    case MEMBER_QOR_LOGO:
      if (lowest_pixel(f) < 32) {
        return "has colour " + std::to_string(lowest_pixel(f)) +
               "; the title line takes entries 0 to 31 under the logo";
      }
      break;
    default:
      // Relies on the portraits having neighbouring ids: a member added between these two in the
      // enumeration would be held to the portrait rules, and a portrait outside them would escape.
      if (member >= MEMBER_DHEXE && member <= MEMBER_DMAGIER) {
        if (highest_pixel(f) > 31) {
          return "has colour " + std::to_string(highest_pixel(f)) + "; a portrait has 32 colours";
        }
        if (!black_colour_0(f)) {
          return std::string(
              "has a colour 0 that is not black; the portrait's background shows in it beside the next hero");
        }
      }
      break;
  }
  return std::nullopt;
}

}  // namespace

// Collects the shown frames once for the whole list, since shown_frames takes all members
// together, then matches them to members by name. Problems come out in the order of the members.
std::vector<PictureProblem> picture_problems(const std::vector<ArchiveMember>& members) {
  const std::vector<ShownFrame> frames = shown_frames(members);
  std::vector<PictureProblem> problems;
  std::map<std::string, bool> seen;
  for (const ArchiveMember& m : members) {
    // Frames are matched by name alone, so a second member of the same name would repeat the first
    // one's report. Looking up a new name inserts it as false.
    if (seen[m.name]) continue;
    seen[m.name] = true;
    const ShowMember* show_member = find_show_member(m.name);
    // A member that fails these checks is left out here, so it is not reported twice.
    if (show_member == nullptr || member_problem(m.name, m.bytes)) continue;  // named by the member checks
    for (const ShownFrame& f : frames) {
      if (f.member != m.name) continue;
      if (auto p = frame_problem(show_member->id, f)) {
        problems.push_back({m.name, *p});
        // One problem a member is enough; later frames are not tested.
        break;
      }
    }
  }
  return problems;
}

// Goes through the show's own table, so the result is in table order and members the show does not
// know are ignored. Names must match exactly, case included.
std::vector<std::string> missing_members(const std::vector<ArchiveMember>& members) {
  std::vector<std::string> missing;
  for (const ShowMember& show_member : SHOW_MEMBERS) {
    const std::string_view name = show_member.name;
    if (std::none_of(members.begin(), members.end(), [&](const ArchiveMember& m) { return m.name == name; })) {
      missing.emplace_back(name);
    }
  }
  return missing;
}

}  // namespace formats
