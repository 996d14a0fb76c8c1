// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixture archive with every member the show reads, small and quick to build: each scene finds its
// pictures, palettes and songs, so that a whole pass runs as it does on a real show.
#include <cstdint>
#include <vector>

#include "audio/fixture_song.h"
#include "scenes/opening_members.h"
#include "scenes/tour_members.h"

namespace show_test {

using scene_test::Bytes;
using scene_test::Member;

inline std::vector<Member> show_members() {
  using namespace scene_test;
  std::vector<Member> members = opening_members();
  const std::vector<Member> slogans = slogan_members();
  members.insert(members.end(), slogans.begin(), slogans.end());
  const Bytes song = audio_test::fixture_song();
  const std::vector<Member> rest = {
      mehr_member(),
      liefer2_member(),
      ldung_member(),
      raw_background(member_name(MEMBER_MAP1)),
      map2_member(),
      raw_background(member_name(MEMBER_STADT)),
      windows_member(member_name(MEMBER_STADT2)),
      dialog_member(),
      raw_background(member_name(MEMBER_FIGHT1)),
      fight2_member(),
      raw_background(member_name(MEMBER_DUNG1)),
      windows_member(member_name(MEMBER_DUNGPICS)),
      order2_member(),
      {member_name(MEMBER_SONGTIT), song},
      {member_name(MEMBER_SONGLOC1), song},
      {member_name(MEMBER_SONGLOC2), song},
  };
  members.insert(members.end(), rest.begin(), rest.end());
  return members;
}

}  // namespace show_test
