// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/placement_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/archive/member_limits.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pp20/pp20_cruncher.h"
#include "formats/pp20/pp20_presets.h"

namespace {

using Size = std::pair<int, int>;

// Packs every container and portrait in a table of members that member_problem has to accept or
// refuse with a given text. Many entries fill their place exactly and others go one pixel or one
// byte beyond, which pins the bounds down. The pixels are all one value, since only sizes, frame
// counts and palette lengths are tested. The lookup result is dereferenced at once, so the preset
// name has to exist.
const formats::Pp20Preset FAST = *formats::pp20_preset_named("fast");

// A layout-3 container of frames of these sizes, with palette_bytes after them.
std::vector<uint8_t> container(const std::vector<Size>& sizes, std::size_t palette_bytes = 96) {
  std::vector<formats::NvfFrame> frames;
  for (auto [w, h] : sizes) frames.push_back({w, h, std::vector<uint8_t>(static_cast<std::size_t>(w) * h, 5)});
  return formats::build_nvf(3, frames, std::vector<uint8_t>(palette_bytes, 9), FAST);
}

std::vector<Size> repeat(Size size, int n) { return std::vector<Size>(static_cast<std::size_t>(n), size); }

// The limits tested on portraits concern the unpacked length, so a crunched run of equal bytes
// will do, with no real picture or palette in it.
std::vector<uint8_t> portrait_unpacking_to(std::size_t bytes) {
  return formats::pp20_crunch(std::vector<uint8_t>(bytes, 3), FAST).stream;
}

struct Case {
  const char* member;
  std::vector<uint8_t> bytes;
  const char* problem;  // empty: the member fits
};

TEST(PlacementLimits, EveryFrameFitsItsPlaceAndEveryPaletteIsThere) {
  // All twelve start at the odd column's full 140 x 170; frame 0 then takes the even maximum of
  // 172, so one accepted container touches both bounds.
  std::vector<Size> slogans = repeat({140, 170}, 12);
  slogans[0] = {172, 170};  // an even hero's column is wider than an odd one's
  std::vector<Size> wide_odd_slogan = slogans;
  // One pixel too wide for an odd index; the height of 10 keeps the height limit out of the case.
  wide_odd_slogan[11] = {141, 10};
  std::vector<Size> wide_even_slogan = slogans;
  // At an even index 141 would still fit, so this one has to go to 173.
  wide_even_slogan[4] = {173, 10};
  // In MAP2.NVF each frame has its own place, so 211 pixels are too wide for frame 2 though they
  // would fit frame 0. FIGHT2.NVF needs an exact size, so a frame that is smaller by one pixel is
  // refused too. A portrait has to unpack to between 23650 and 30000 bytes, both included; the
  // lower bound is 128 x 184 = 23,552 pixels, 96 palette bytes and 2 more.
  const std::vector<Case> cases{
      {"SLOGANS.NVF", container(slogans, 0), ""},
      {"SLOGANS.NVF", container(repeat({10, 10}, 11), 0), "has 11 frames, fewer than the 12 the scene shows"},
      {"SLOGANS.NVF", container(wide_odd_slogan, 0),
       "has frame 11 of 141 x 10, larger than the 140 x 170 of the column beside the portrait at (180, 30)"},
      {"SLOGANS.NVF", container(wide_even_slogan, 0),
       "has frame 4 of 173 x 10, more than the 172 x 170 the scene draws it in"},
      {"MAP2.NVF", container({{270, 170}, {240, 160}, {210, 130}, {260, 100}}, 0), ""},
      {"MAP2.NVF", container({{10, 10}, {10, 10}, {211, 10}, {10, 10}}, 0),
       "has frame 2 of 211 x 10, larger than the 210 x 130 of its place at (110, 70)"},
      {"STADT2.NVF", container(repeat({211, 138}, 3), 0), ""},
      {"DUNGPICS.NVF", container({{10, 10}, {10, 139}, {10, 10}}, 0),
       "has frame 1 of 10 x 139, more than the 211 x 138 the scene draws it in"},
      {"FIGHT2.NVF", container(repeat({58, 58}, 4), 0), ""},
      {"FIGHT2.NVF", container({{58, 58}, {58, 58}, {58, 58}, {57, 58}}, 0),
       "has frame 3 of 57 x 58; its scene reads a figure as 58 x 58"},
      {"DIALOG.NVF", container({{320, 160}, {320, 170}, {320, 140}}, 768), ""},
      {"DIALOG.NVF", container(repeat({100, 100}, 3), 767),
       "has 767 bytes after its frames, fewer than the 768 palette bytes the scene reads from its end"},
      {"LDUNG.NVF", container(repeat({100, 50}, 4)), "has 4 frames, fewer than the 5 the scene shows"},
      {"LDUNG.NVF", container(repeat({100, 50}, 5), 95),
       "has 95 bytes after its frames, fewer than the 96 palette bytes"},
      {"LIEFER2.NVF", container(repeat({320, 200}, 2), 48), ""},
      {"ORDER2.NVF", container({{100, 100}, {321, 10}, {100, 100}}),
       "has frame 1 of 321 x 10, more than the 320 x 200 the scene draws it in"},
      {"MEHR.NVF", container({{300, 180}}, 95), "fewer than the 96 palette bytes"},
      {"DHEXE.DAT", portrait_unpacking_to(23650), ""},
      {"DMAGIER.DAT", portrait_unpacking_to(30000), ""},
      {"DWELF.DAT", portrait_unpacking_to(23649), "unpacks to 23649 bytes, fewer than the 23650"},
      {"DZWERG.DAT", portrait_unpacking_to(30001),
       "unpacks to 30001 bytes, more than the 30000 below load slot 2, where \"SLOGANS.NVF\" is held"},
  };
  for (const Case& c : cases) {
    // Adds the member's name to any failure in this pass, as the checks below do not print it.
    SCOPED_TRACE(c.member);
    // The archive check reaches these limits through the member's use.
    const std::optional<std::string> problem = formats::member_problem(c.member, c.bytes);
    // An empty text begins with its terminator, so 0 marks a member that has to be accepted.
    if (*c.problem == 0) {
      EXPECT_EQ(problem, std::nullopt);
      continue;
    }
    // A missing problem ends the whole test here, because the next line dereferences it.
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

}  // namespace
