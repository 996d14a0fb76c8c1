// SPDX-License-Identifier: GPL-3.0-or-later
// What `archive check` asks of the show's pictures beyond their buffers, and the colours the contact
// sheet shows each frame in.
#include <gtest/gtest.h>

#include "formats/archive/member_limits.h"
#include "formats/archive/picture_demands.h"
#include "formats/archive/shown_pictures.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/picture_builder.h"

namespace {

using formats::ArchiveMember;

// Fills a frame with a single colour index, the base of the builders here: frames repeats it,
// container and hero pack it with a palette, and slogans makes twelve frames of alternating width.
// A case can thus vary size, frame count or colour on its own. The first test gives each member to
// both picture_problems and member_problem and expects one matching message or none. The last
// passes several members together, because a frame's colours can come from another member's
// palette.
std::vector<uint8_t> frame_of(int w, int h, uint8_t colour) {
  return std::vector<uint8_t>(static_cast<size_t>(w) * h, colour);
}

// The palette is given in colours of 3 bytes, all black: 32 colours make 96 bytes, 256 make 768.
std::vector<uint8_t> container(std::vector<formats::NvfFrame> frames, int colours) {
  return formats::build_nvf(3, frames, std::vector<uint8_t>(3 * static_cast<size_t>(colours), 0));
}

std::vector<formats::NvfFrame> frames(int count, int w, int h, uint8_t colour) {
  return std::vector<formats::NvfFrame>(count, {w, h, frame_of(w, h, colour)});
}

// The default palette has 32 black entries, which satisfies the rule that a portrait's colour 0 is
// black; a case passes its own palette to break it.
std::vector<uint8_t> hero(uint8_t colour, std::vector<uint8_t> palette = std::vector<uint8_t>(96, 0)) {
  return formats::build_packed_picture(frame_of(128, 184, colour), palette);
}

// Odd frames take the width under test while even ones stay at 172, because the limit depends on
// the index: an odd hero's slogan may be no wider than 140.
std::vector<uint8_t> slogans(int odd_width, uint8_t ink) {
  std::vector<formats::NvfFrame> f;
  for (int i = 0; i < 12; ++i) {
    const int w = i % 2 ? odd_width : 172;
    f.push_back({w, 20, frame_of(w, 20, ink)});
  }
  return container(f, 256);
}

TEST(PictureDemands, EachPictureThatBreaksWhatItsSceneDoesIsNamed) {
  const std::vector<uint8_t> logo_palette(768, 0);
  struct Case {
    const char* what;
    ArchiveMember member;
    const char* problem;  // a part of the message; empty when the member is sound
  };
  // The title line and the logo divide the colours between them: the title line passes with 31 and
  // fails with 32, the logo the other way round. The portrait that is too large has 128 x 240 =
  // 30,720 pixels, more than the 30,000 bytes below load slot 2 even before its palette.
  const std::vector<Case> cases{
      {"a sound title line", {"TITEL.NVF", container(frames(1, 320, 48, 31), 32)}, ""},
      {"a title line taller than the rows under the logo",
       {"TITEL.NVF", container(frames(1, 320, 49, 3), 32)},
       "320 x 48"},
      {"a title line in a colour of the logo", {"TITEL.NVF", container(frames(1, 100, 20, 32), 32)}, "colour 32"},
      {"a million page past colour 15", {"MILLION.NVF", container(frames(1, 100, 20, 16), 16)}, "colour 16"},
      {"title cards, one too few", {"LDUNG.NVF", container(frames(4, 100, 40, 1), 32)}, "has 4 frames"},
      {"a title card too narrow to come into view",
       {"LDUNG.NVF", container(frames(5, 31, 40, 1), 32)},
       "31 pixels wide"},
      {"a fighter not of 58 x 58", {"FIGHT2.NVF", container(frames(4, 58, 57, 1), 256)}, "58 x 57"},
      {"a town window larger than its frame",
       {"STADT2.NVF", container(frames(3, 212, 100, 1), 256)},
       "more than the 211 x 138"},
      {"a map overlay off the screen", {"MAP2.NVF", container(frames(4, 220, 40, 1), 256)}, "(110, 70)"},
      {"a dialogue picture off the screen", {"DIALOG.NVF", container(frames(3, 100, 141, 1), 256)}, "(0, 60)"},
      {"sound slogans", {"SLOGANS.NVF", slogans(140, 254)}, ""},
      {"an odd hero's slogan too wide", {"SLOGANS.NVF", slogans(141, 254)}, "140 x 170"},
      {"a slogan in another colour", {"SLOGANS.NVF", slogans(100, 200)}, "colour 200"},
      {"a sound portrait", {"DHEXE.DAT", hero(31)}, ""},
      {"a portrait past its 32 colours", {"DHEXE.DAT", hero(32)}, "colour 32"},
      {"a portrait whose colour 0 is not black", {"DMAGIER.DAT", hero(1, std::vector<uint8_t>(96, 5))}, "not black"},
      {"a portrait too large to stay below slot 2",
       {"DZWERG.DAT", formats::build_packed_picture(frame_of(128, 240, 1), std::vector<uint8_t>(96, 0))},
       "below load slot 2"},
      {"a logo that uses the title line's entries",
       {"QOR_LOGO.PP", formats::build_packed_picture(frame_of(320, 140, 31), logo_palette)},
       "colour 31"},
      {"a sound logo", {"QOR_LOGO.PP", formats::build_packed_picture(frame_of(320, 140, 32), logo_palette)}, ""},
  };
  for (const Case& c : cases) {
    // What `archive check` reports: the loader's and the member table's limits, then the scenes' demands.
    std::vector<formats::PictureProblem> problems = formats::picture_problems({c.member});
    // Both sources go into one list, so the count below also fails when the two report the same
    // fault.
    if (auto p = formats::member_problem(c.member.name, c.member.bytes)) problems.push_back({c.member.name, *p});
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0].problem);
    } else {
      // Exactly one problem is expected: a member that breaks one demand must not trip a second.
      // The ASSERT also guards problems[0] on the next line.
      ASSERT_EQ(problems.size(), 1u) << c.what;
      EXPECT_NE(problems[0].problem.find(c.problem), std::string::npos) << c.what << ": " << problems[0].problem;
    }
  }
}

TEST(PictureDemands, MissingMembersAreTheShowsOnesNotInTheArchive) {
  // The members have no bytes, so the answer rests on their names. TITEL.NVF is one of the show's
  // members and OTHER is not, so 35 missing means that the show's list has 36 names.
  const std::vector<std::string> missing = formats::missing_members({{"TITEL.NVF", {}}, {"OTHER", {}}});
  EXPECT_EQ(missing.size(), 35u);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "TITEL.NVF"), 0);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), "SONGLOC2.AWS"), 1);
}

TEST(ShownPictures, FramesAreShownInTheColoursTheirScenesSet) {
  // MAP1 colour 5 is (1, 2, 3); the title line's colour 7 is (9, 9, 9) and the logo's 40 is (4, 4, 4).
  std::vector<uint8_t> map_palette(768, 0);
  // Entry n of a palette starts at byte 3 * n: colour 5 at 15, colour 7 at 21 and colour 40 at
  // 120.
  map_palette[15] = 1, map_palette[16] = 2, map_palette[17] = 3;
  std::vector<uint8_t> title_palette(96, 0);
  title_palette[21] = title_palette[22] = title_palette[23] = 9;
  std::vector<uint8_t> logo_palette(768, 0);
  logo_palette[120] = logo_palette[121] = logo_palette[122] = 4;
  // The palettes packed with MAP2.NVF, SLOGANS.NVF and LIEFER2.NVF are all black, so the colours
  // expected of them below have to come from another member or from what the scene sets.
  const std::vector<ArchiveMember> members{
      {"MAP1.NVF", formats::build_raw_picture(frame_of(320, 200, 5), map_palette)},
      {"MAP2.NVF", container(frames(4, 10, 10, 5), 256)},
      {"SLOGANS.NVF", slogans(100, 254)},
      {"QOR_LOGO.PP", formats::build_packed_picture(frame_of(320, 140, 40), logo_palette)},
      {"TITEL.NVF", formats::build_nvf(3, frames(1, 10, 10, 7), title_palette)},
      {"LIEFER2.NVF", container({{10, 10, frame_of(10, 10, 1)}, {10, 10, frame_of(10, 10, 2)}}, 16)},
  };
  const std::vector<formats::ShownFrame> shown = formats::shown_frames(members);
  // Fetches the three components of one palette entry for a given frame. A member or frame that
  // was not listed gives an empty vector, which equals none of the expected triples, so the
  // comparison fails without reading out of range.
  auto colour = [&](const std::string& member, int frame, int entry) {
    for (const formats::ShownFrame& f : shown) {
      if (f.member == member && f.frame == frame) {
        return std::vector<uint8_t>(f.dac.begin() + 3 * entry, f.dac.begin() + 3 * entry + 3);
      }
    }
    return std::vector<uint8_t>{};
  };
  // One term for each member in the order above; MAP1.NVF, the logo and the title line count as
  // one frame each, for 21 in all.
  EXPECT_EQ(shown.size(), 1u + 4 + 12 + 1 + 1 + 2);
  EXPECT_EQ(colour("MAP2.NVF", 3, 5), (std::vector<uint8_t>{1, 2, 3}));  // the map's palette
  // VGA DAC components run from 0 to 63, so this is full red.
  EXPECT_EQ(colour("SLOGANS.NVF", 11, 254), (std::vector<uint8_t>{63, 0, 0}));
  EXPECT_EQ(colour("LIEFER2.NVF", 1, 2), (std::vector<uint8_t>{0, 63, 0}));  // turned green
  EXPECT_EQ(colour("LIEFER2.NVF", 1, 7), (std::vector<uint8_t>{9, 9, 9}));   // the title line's
  EXPECT_EQ(colour("LIEFER2.NVF", 1, 40), (std::vector<uint8_t>{4, 4, 4}));  // the logo's
}

}  // namespace
