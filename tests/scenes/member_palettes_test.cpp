// SPDX-License-Identifier: GPL-3.0-or-later
// Every scene that uploads a member's palette uploads the colours of that member's row: each fixture
// member is built with as many colours as its row names, so a scene that counts its colours by hand, or
// reads them from the wrong place, shows other colours when its first hold begins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/member_placements.h"
#include "assets/members.h"
#include "scene_fixture.h"
#include "scenes/cards_map_town.h"
#include "scenes/dialogue_combat_dungeon.h"
#include "scenes/million_face.h"
#include "scenes/opening_animation.h"
#include "scenes/publisher_logo_title.h"
#include "scenes/slogans_pages.h"

namespace {

using namespace scene_test;

MemberForm form_of(ShowMemberId id) { return SHOW_MEMBERS[id].form; }

// The member's stored colours, distinct for every member.
Bytes palette_of_row(ShowMemberId id) { return palette(form_of(id).colours, static_cast<uint8_t>(3 + id)); }

// A fixture of the member in the form its loader reads: an NVF container with one or more frames, a raw
// picture, or a packed picture of the row's size.
Member fixture_of(ShowMemberId id) {
  const ShowMember& row = SHOW_MEMBERS[id];
  switch (row.loader) {
    case MemberLoader::RAW_PICTURE:
      return raw_picture_member(row.name, banded_picture(320, 200, 1, 8), palette_of_row(id));
    case MemberLoader::PACKED_ASSET:
      return packed_picture_member(row.name, banded_picture(row.form.width, row.form.height, 1, 8), palette_of_row(id));
    default:
      return nvf_member(row.name, {frame(120, 60, 1), frame(100, 50, 9), frame(80, 40, 17)}, palette_of_row(id));
  }
}

struct Case {
  const char* scene;
  int16_t (*run)();
  ShowMemberId member;
  int first_entry;  // where the scene puts the member's first colour
};

const Case CASES[] = {
    {"scene_kalborn_close", scene_kalborn_close, MEMBER_KALBORN, 0},
    {"scene_okuart", scene_okuart, MEMBER_OKUART, 0},
    {"scene_umsetz", scene_umsetz, MEMBER_UMSETZ, 0},
    {"scene_qor_logo", scene_qor_logo, MEMBER_QOR_LOGO, 0},
    {"scene_titel", scene_titel, MEMBER_TITEL, 0},
    {"scene_million", scene_million, MEMBER_MILLION, 0},
    {"scene_face", scene_face, MEMBER_FACE, 0},
    {"scene_slogans", scene_slogans, portrait_member(0), 32},  // an even hero's colours lie 32 up
    {"scene_mehr", scene_mehr, MEMBER_MEHR, 0},
    {"scene_liefer2_first", scene_liefer2_first, MEMBER_LIEFER2, 0},
    {"scene_ldung", [] { return scene_ldung(0); }, MEMBER_LDUNG, 0},
    {"scene_map1", scene_map1, MEMBER_MAP1, 0},
    {"scene_stadt", scene_stadt, MEMBER_STADT, 0},
    {"scene_dialog", scene_dialog, MEMBER_DIALOG, 0},
    {"scene_fight1", scene_fight1, MEMBER_FIGHT1, 0},
    {"scene_dung1", scene_dung1, MEMBER_DUNG1, 0},
    {"scene_order2", scene_order2, MEMBER_ORDER2, 0},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }

class MemberPalettes : public SceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MemberPalettes, FirstHoldShowsTheColoursOfTheMembersRow) {
  const Case& c = GetParam();
  serve({fixture_of(c.member)});
  HoldWatcher watcher(recorder_);
  machine_.set_listener(&watcher);
  c.run();
  ASSERT_FALSE(watcher.seen.empty());
  const Bytes& dac = watcher.seen[0].dac;
  const int colours = form_of(c.member).colours;
  ASSERT_GT(colours, 0);
  const Bytes shown(dac.begin() + c.first_entry * 3, dac.begin() + (c.first_entry + colours) * 3);
  EXPECT_EQ(shown, palette_of_row(c.member)) << colours << " colours of " << member_name(c.member);
}

INSTANTIATE_TEST_SUITE_P(EachScene, MemberPalettes, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scene); });

}  // namespace
