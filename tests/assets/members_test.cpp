// SPDX-License-Identifier: GPL-3.0-or-later
// The member table: every name fits a directory entry and is given once, and lookups match the whole
// name.
#include "assets/members.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(ShowMembers, NamesFitTheDirectoryAndAreGivenOnce) {
  std::set<std::string> names;
  for (const ShowMember& member : SHOW_MEMBERS) {
    EXPECT_LE(std::strlen(member.name), 12u) << member.name;
    EXPECT_TRUE(names.insert(member.name).second) << member.name << " is listed twice";
    EXPECT_EQ(find_show_member(member.name), &member);
  }
  EXPECT_EQ(names.size(), 36u);
}

TEST(ShowMembers, LookupsMatchTheWholeName) {
  for (const char* stranger : {"", "TITEL", "TITEL.NVFX", "titel.nvf", "TITEL.NV", "SONGLOC1.AWS2"}) {
    EXPECT_EQ(find_show_member(stranger), nullptr) << stranger;
  }
  EXPECT_EQ(find_show_member("DUNGPICS.NVF")->loader, MemberLoader::SLOT2);
  EXPECT_EQ(find_show_member("MAP1.NVF")->loader, MemberLoader::RAW_PICTURE);
}

}  // namespace
