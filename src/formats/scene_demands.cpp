/*
 * Checks archive members against what the show's scenes do with them, and lists the members the
 * show needs but the archive lacks. scene_problems decodes all frames once, then sends each member
 * down one of two paths: packed assets go to packed_problem with their first frame at most, the
 * others are looked up in DEMANDS and go frame by frame through frame_problem. Both return a
 * sentence fragment that follows the member's name, or nothing when the member fits. A member gets
 * at most one problem, the first one found, so the order of the tests decides which is reported.
 */
#include "formats/scene_demands.h"

#include <algorithm>
#include <map>

#include "assets/members.h"
#include "assets/pp20.h"
#include "assets/working_buffers.h"
#include "formats/member_limits.h"
#include "formats/shown_pictures.h"

namespace formats {
namespace {

// The limits are inclusive: a frame of 320 x 200 passes a row that says 320, 200.
struct Demand {
  std::string_view member;
  int frames;          // frames the scene decodes (at least)
  int highest_colour;  // highest pixel value the scene's palette covers
  int max_width, max_height;
};

// Sizes: what stays inside the screen, or the window, where the scene draws the frame. Frame counts and
// sizes count only for members whose row in the member table does not state them (scene_limits checks
// those rows).
constexpr Demand DEMANDS[] = {
    {"UMSETZ.NVF", 1, 31, 320, 200},  {"MEHR.NVF", 1, 31, 320, 200},      {"TITEL.NVF", 1, 31, 320, 48},
    {"MILLION.NVF", 1, 15, 320, 200}, {"FACE.NVF", 1, 63, 320, 200},      {"LDUNG.NVF", 5, 31, 320, 200},
    {"ORDER2.NVF", 3, 31, 320, 200},  {"KALBORN.NVF", 3, 255, 320, 200},  {"DIALOG.NVF", 3, 255, 320, 200},
    {"LIEFER2.NVF", 2, 31, 320, 200}, {"SLOGANS.NVF", 12, 255, 172, 170}, {"MAP2.NVF", 4, 255, 320, 200},
    {"STADT2.NVF", 3, 255, 211, 138}, {"DUNGPICS.NVF", 3, 255, 211, 138}, {"FIGHT2.NVF", 4, 255, 58, 58},
};

// Top screen row of each DIALOG.NVF frame, by frame number. On 200 rows this leaves heights of up
// to 160, 170 and 140.
constexpr int DIALOG_ROWS[] = {40, 30, 60};
// Left column and top row of each MAP2.NVF frame, by frame number. Frame 2 at (110, 70) may be at
// most 210 x 130.
constexpr int MAP2_POSITIONS[][2] = {{50, 30}, {80, 40}, {110, 70}, {60, 100}};
const Demand* demand_of(std::string_view member) {
  for (const Demand& d : DEMANDS) {
    if (d.member == member) return &d;
  }
  return nullptr;
}

std::string size_text(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// An empty frame counts as colour 0, which passes every upper limit; without the test the end
// iterator would be dereferenced.
int highest_pixel(const ShownFrame& f) {
  return f.pixels.empty() ? 0 : *std::max_element(f.pixels.begin(), f.pixels.end());
}

// Frame-by-frame demands of the scenes that place frames at fixed spots or read them in a fixed way.
std::optional<std::string> frame_problem(const ShownFrame& f, const Demand& d, bool table_states_frames) {
  const std::string frame = "frame " + std::to_string(f.frame);
  const std::string size = size_text(f.width, f.height);
  if (f.member == "SLOGANS.NVF") {
    // Tighter than the 172 in DEMANDS for odd frames: frame 1 at 150 pixels wide is refused here,
    // frame 2 at 150 passes.
    const int limit = f.frame % 2 == 0 ? 172 : 140;  // the room beside the hero's portrait
    if (f.width > limit) {
      return "has " + frame + " " + std::to_string(f.width) + " pixels wide; beside its hero there are " +
             std::to_string(limit);
    }
    for (uint8_t p : f.pixels) {
      if (p != 0 && p != 254) {
        return "has " + frame + " with colour " + std::to_string(p) + "; a slogan may use only 254 (red) and 0";
      }
    }
  }
  // Only frame 0 is held to 15; the later frames fall through to the row's limit of 31.
  if (f.member == "LIEFER2.NVF" && f.frame == 0 && highest_pixel(f) > 15) {
    return "has frame 0 with colour " + std::to_string(highest_pixel(f)) + "; it is shown in its own 16 colours";
  }
  if (f.member == "LDUNG.NVF" && f.width < 32) {
    return "has " + frame + " " + std::to_string(f.width) + " pixels wide; a title card needs 32 to come into view";
  }
  // Smaller figures are refused too, because the scene takes 58 x 58 pixels whatever size the
  // frame states.
  if (f.member == "FIGHT2.NVF" && (f.width != 58 || f.height != 58)) {
    return "has " + frame + " of " + size + "; the scene reads every figure as 58 x 58";
  }
  // The test on the frame number keeps the index inside DIALOG_ROWS; later frames meet only the
  // general limits below. Frame 1 at 171 high ends at 30 + 171 = 201 and is refused.
  if (f.member == "DIALOG.NVF" && f.frame < 3 && DIALOG_ROWS[f.frame] + f.height > 200) {
    return "has " + frame + " " + std::to_string(f.height) + " pixels high; drawn from row " +
           std::to_string(DIALOG_ROWS[f.frame]) + " it runs off the screen";
  }
  if (f.member == "MAP2.NVF" && f.frame < 4 &&
      (MAP2_POSITIONS[f.frame][0] + f.width > 320 || MAP2_POSITIONS[f.frame][1] + f.height > 200)) {
    return "has " + frame + " of " + size + "; drawn at (" + std::to_string(MAP2_POSITIONS[f.frame][0]) + ", " +
           std::to_string(MAP2_POSITIONS[f.frame][1]) + ") it runs off the screen";
  }
  if (!table_states_frames && (f.width > d.max_width || f.height > d.max_height)) {
    return "has " + frame + " of " + size + ", more than the " + size_text(d.max_width, d.max_height) +
           " the scene has room for";
  }
  // One nonzero component of palette entry 0 is enough to make it not black.
  if (f.member == "FACE.NVF" && (f.dac[0] || f.dac[1] || f.dac[2])) {
    return std::string("has a colour 0 that is not black; the next heroes' background shows in it");
  }
  if (highest_pixel(f) > d.highest_colour) {
    return "has " + frame + " with colour " + std::to_string(highest_pixel(f)) + "; the scene sets colours 0 to " +
           std::to_string(d.highest_colour) + " only";
  }
  return std::nullopt;
}

// Without a decoded frame the pixel and palette tests are skipped, but a portrait's packed and
// unpacked sizes are still checked.
std::optional<std::string> packed_problem(const ArchiveMember& m, const ShownFrame* frame) {
  // The unpacked sizes are checked with the member table's forms (scene_limits); here what the scenes
  // do with the pixels, and where a portrait lies.
  const int32_t declared = pp20_declared_length(m.bytes.data(), static_cast<uint32_t>(m.bytes.size()));
  if (m.name == member_name(MEMBER_QOR_LOGO)) {
    if (frame) {
      // On an empty frame min_element gives the end, so that is tested before the value is read.
      const auto lowest = std::min_element(frame->pixels.begin(), frame->pixels.end());
      if (lowest != frame->pixels.end() && *lowest < 32) {
        return "has colour " + std::to_string(*lowest) + "; the title line takes entries 0 to 31 under the logo";
      }
    }
    return std::nullopt;
  }
  // A hero portrait is read 8 bytes below slot 1 and decrunched in place while the slogans wait in slot 2.
  if (m.bytes.size() > SLOT2_OFFSET + BUFFER_MARGIN) {
    return "is " + std::to_string(m.bytes.size()) + " bytes; read in front of slot 1 it reaches slot 2, where the " +
           "slogans are, past " + std::to_string(SLOT2_OFFSET + BUFFER_MARGIN);
  }
  // Compared as signed numbers: a negative result from pp20_declared_length would otherwise turn
  // into a huge length and be reported as one.
  if (declared > static_cast<int32_t>(SLOT2_OFFSET)) {
    return "decrunches to " + std::to_string(declared) + " bytes; past " + std::to_string(SLOT2_OFFSET) +
           " it overwrites the slogans in slot 2";
  }
  if (frame && highest_pixel(*frame) > 31) {
    return "has colour " + std::to_string(highest_pixel(*frame)) + "; a portrait has 32 colours";
  }
  if (frame && (frame->dac[0] || frame->dac[1] || frame->dac[2])) {
    return "has a colour 0 that is not black; the portrait's background shows in it beside the next hero";
  }
  return std::nullopt;
}

}  // namespace

std::vector<SceneProblem> scene_problems(const std::vector<ArchiveMember>& members) {
  const std::vector<ShownFrame> frames = shown_frames(members);
  std::vector<SceneProblem> problems;
  std::map<std::string, bool> seen;
  for (const ArchiveMember& m : members) {
    // The first lookup of a name inserts false, so a later member with the same name is skipped
    // and problems are not listed twice.
    if (seen[m.name]) continue;
    seen[m.name] = true;
    if (member_problem(m.name, m.bytes)) continue;  // named by the buffer checks
    std::vector<const ShownFrame*> own;
    for (const ShownFrame& f : frames) {
      if (f.member == m.name) own.push_back(&f);
    }
    const ShowMember* show_member = find_show_member(m.name);
    if (show_member == nullptr) continue;
    if (show_member->loader == MemberLoader::PACKED_ASSET) {
      if (auto p = packed_problem(m, own.empty() ? nullptr : own[0])) problems.push_back({m.name, *p});
      continue;
    }
    const Demand* d = demand_of(m.name);
    // A member without a row in DEMANDS, or one that yielded no frames, is passed over without a
    // report.
    if (!d || own.empty()) continue;
    const bool table_states_frames = show_member->frames.count > 0;
    // Too few frames is reported instead of any fault in the frames themselves. Extra frames are
    // accepted, but the loop below still checks them.
    if (!table_states_frames && static_cast<int>(own.size()) < d->frames) {
      problems.push_back(
          {m.name, "has " + std::to_string(own.size()) + " frames; the scene shows " + std::to_string(d->frames)});
      continue;
    }
    for (const ShownFrame* f : own) {
      if (auto p = frame_problem(*f, *d, table_states_frames)) {
        problems.push_back({m.name, *p});
        // One bad frame is enough; the rest of this member's frames are not looked at.
        break;
      }
    }
  }
  return problems;
}

// Names are compared exactly, and the result follows the order of SHOW_MEMBERS, not that of the
// archive.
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
