#pragma once
// A fixture archive with every member the show reads, small and quick to build: each scene finds its
// pictures, palettes and songs, so that a whole pass runs as it does on a real show.
#include <cstdint>
#include <vector>

#include "audio/fixture_song.h"
#include "scenes/tour_members.h"

namespace show_test {

using scene_test::Bytes;
using scene_test::Member;

// A frame whose colour changes every rows_per_colour rows.
inline tools::NvfFrame banded(int width, int height, uint8_t first, int rows_per_colour) {
  return {width, height, scene_test::banded_picture(width, height, first, rows_per_colour)};
}

inline std::vector<Member> show_members() {
  using namespace scene_test;
  std::vector<Member> members = slogan_members();
  const Bytes song = audio_test::fixture_song();
  const std::vector<Member> rest = {
      nvf_member("KALBORN.NVF", {banded(320, 200, 1, 4), banded(320, 200, 60, 4), banded(320, 200, 120, 4)},
                 palette(256, 20)),
      raw_picture_member("OKUART.NVF", background_picture(), palette(256, 21)),
      nvf_member("UMSETZ.NVF", {banded(240, 120, 2, 4)}, palette(32, 22)),
      packed_picture_member("QOR_LOGO.PP", banded_picture(320, 140, 32, 2), palette(256, 23)),
      nvf_member("TITEL.NVF", {frame(301, 40, 1)}, palette(32, 24)),
      nvf_member("MILLION.NVF", {banded(200, 100, 3, 4)}, palette(32, 25)),
      nvf_member("FACE.NVF", {banded(160, 100, 4, 2)}, palette(64, 26)),
      mehr_member(),
      liefer2_member(),
      ldung_member(),
      raw_background("MAP1.NVF"),
      map2_member(),
      raw_background("STADT.NVF"),
      windows_member("STADT2.NVF"),
      dialog_member(),
      raw_background("FIGHT1.NVF"),
      fight2_member(),
      raw_background("DUNG1.NVF"),
      windows_member("DUNGPICS.NVF"),
      order2_member(),
      {"SONGTIT.AWS", song},
      {"SONGLOC1.AWS", song},
      {"SONGLOC2.AWS", song},
  };
  members.insert(members.end(), rest.begin(), rest.end());
  return members;
}

}  // namespace show_test
