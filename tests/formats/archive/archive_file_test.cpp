// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/archive_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "assets/archive.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pp20/pp20_corpus.h"

namespace {

using formats::ArchiveMember;

// Supplies members of several kinds for tests that go both ways: the bytes build_archive lays out
// are looked up with find_member, and read_archive has to recover the same members from them.
// Refusals are recognised by a piece of the ArchiveError message, so a case also fails when a
// different rule answers. Damaged directories are made by editing a valid archive, which relies on
// 16-byte entries with the name first and the offset at byte 12.
std::vector<ArchiveMember> show_like_members() {
  const std::vector<uint8_t> palette(768, 7);
  return {
      {"QOR_LOGO.PP", formats::build_packed_picture(pp20_corpus::picture(320, 140), palette)},
      {"OKUART.NVF", formats::build_raw_picture(pp20_corpus::picture(320, 200), palette)},
      {"DUNGPICS.NVF", formats::build_nvf(3, std::vector<formats::NvfFrame>(3, {58, 58, pp20_corpus::picture(58, 58)}),
                                          std::vector<uint8_t>(96, 1))},
      {"SONGTIT.AWS", pp20_corpus::text(5000)},
      {"README", pp20_corpus::random_bytes(100)},
  };
}

TEST(ArchiveFile, BuildsTheLayoutTheShowReads) {
  const std::vector<ArchiveMember> members = show_like_members();
  const std::vector<uint8_t> archive = formats::build_archive(members);
  // The directory takes 800 bytes, 50 entries of 16, and the members follow without gaps, so each
  // offset is 800 plus the sizes before it.
  uint32_t offset = 800;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const uint32_t found = find_member(members[i].name.c_str(), archive.data());
    EXPECT_EQ(found, offset) << members[i].name;
    // The lookup above leaves the member's length in member_remaining, so it has to be checked
    // before the next find_member call.
    EXPECT_EQ(member_remaining, members[i].bytes.size());
    EXPECT_EQ(std::memcmp(archive.data() + found, members[i].bytes.data(), members[i].bytes.size()), 0);
    offset += static_cast<uint32_t>(members[i].bytes.size());
  }
  // The 12-character name fills its field without a NUL; the entry after the last member ends it.
  EXPECT_EQ(std::memcmp(archive.data() + 2 * 16, "DUNGPICS.NVF", 12), 0);
  EXPECT_EQ(archive[5 * 16], 0);
  EXPECT_EQ(archive.size(), offset);

  const std::vector<ArchiveMember> read = formats::read_archive(archive);
  ASSERT_EQ(read.size(), members.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, members[i].name);
    EXPECT_EQ(read[i].bytes, members[i].bytes);
  }
  // Building again from what was read must give identical bytes, which also covers the order of
  // the members and the end entry.
  EXPECT_EQ(formats::build_archive(read), archive);
}

TEST(ArchiveFile, RefusesNamesAndMembersTheShowCouldNotUse) {
  const std::vector<uint8_t> small(10, 1);
  struct Case {
    std::vector<ArchiveMember> members;
    const char* message;
  };
  // The three buffer limits are tried one byte over, such as 39993 against 39992, so a comparison
  // that is off by one shows. The last case repeats one name 50 times and still expects the
  // message about the count, so the count has to be reported ahead of the repeated name.
  const std::vector<Case> cases{
      {{{"LONGERTHAN12.X", small}}, "\"LONGERTHAN12.X\": its name is 14 characters long, more than the 12"},
      {{{"A.DAT", small}, {"A.DAT", small}}, "\"A.DAT\": the name appears twice"},
      {{{"", small}}, "empty name"},
      {{{"SLOGANS.NVF", std::vector<uint8_t>(39993)}}, "\"SLOGANS.NVF\" is 39993 bytes, more than the 39992"},
      {{{"TITEL.NVF", std::vector<uint8_t>(64001)}}, "\"TITEL.NVF\" is 64001 bytes, more than the 64000"},
      {{{"SONGLOC1.AWS", std::vector<uint8_t>(16001)}}, "\"SONGLOC1.AWS\" is 16001 bytes, more than the 16000"},
      {{{"DHEXE.DAT", small}}, "\"DHEXE.DAT\" is a stream that: the stream is shorter"},
      {{{"MAP1.NVF", small}}, "\"MAP1.NVF\" is 10 bytes, less than a raw picture's 64770"},
      {{{"MEHR.NVF", small}}, "\"MEHR.NVF\" is not a usable NVF container"},
      {std::vector<ArchiveMember>(50, ArchiveMember{"X", small}), "50 members are more than"},
  };
  for (const Case& c : cases) {
    try {
      formats::build_archive(c.members);
      // Reached only when the members were accepted; ADD_FAILURE records that and lets the
      // remaining cases run.
      ADD_FAILURE() << c.message << ": built";
    } catch (const formats::ArchiveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ArchiveFile, RefusesPackedMembersThatWouldCorruptThemselvesInPlace) {
  // Padding between a good stream's table and its words leaves it well formed, but moves the words up
  // by as much: an 8-byte margin no longer keeps the output off them.
  const std::vector<uint8_t> good =
      formats::build_packed_picture(pp20_corpus::picture(128, 184), std::vector<uint8_t>(96));
  // The first 8 bytes stay in place, and the 64 zeros inserted next push everything after them up.
  std::vector<uint8_t> stream(good.begin(), good.begin() + 8);
  stream.insert(stream.end(), 64, 0);
  stream.insert(stream.end(), good.begin() + 8, good.end());
  try {
    formats::build_archive({{"DMAGIER.DAT", stream}});
    ADD_FAILURE() << "built";
  } catch (const formats::ArchiveError& e) {
    EXPECT_NE(std::string(e.what()).find("overwrites its own unread words"), std::string::npos) << e.what();
  }
  // The same member without the padding is accepted, so the refusal above is due to the padding
  // and not to the name or the picture.
  EXPECT_NO_THROW(formats::build_archive({{"DMAGIER.DAT", good}}));
}

TEST(ArchiveFile, ReadingRefusesDirectoriesThatPointOutsideTheFile) {
  // A has 3 bytes and B has 1, so A starts at 800, B at 803, and the file ends at 804.
  std::vector<uint8_t> archive = formats::build_archive({{"A", {1, 2, 3}}, {"B", {4}}});
  // One byte short of a whole directory.
  EXPECT_THROW(formats::read_archive(std::span(archive).first(799)), formats::ArchiveError);
  std::vector<uint8_t> past = archive;
  // Entry 2 follows the last member, and its offset is where B ends. Changing the low byte turns
  // 804 (0x324) into 1023 (0x3FF), past the end of the file.
  past[2 * 16 + 12] = 0xFF;  // the end offset
  EXPECT_THROW(formats::read_archive(past), formats::ArchiveError);
  std::vector<uint8_t> backwards = archive;
  // Both bytes change, so B's offset drops from 803 to 16, below A's 800.
  backwards[1 * 16 + 12] = 0x10;  // B starts before A
  backwards[1 * 16 + 13] = 0x00;
  EXPECT_THROW(formats::read_archive(backwards), formats::ArchiveError);
}

TEST(ArchiveFile, ReadingRefusesANamedEntryAfterAnUnnamedOne) {
  // The show searches every entry, so a member after a gap would be loaded: the tools must not pass it over.
  std::vector<uint8_t> archive = formats::build_archive({{"A", {1, 2, 3}}, {"B", {4}}});
  archive[0] = 0;  // entry 0 loses its name; B in entry 1 is still found by the show
  try {
    formats::read_archive(archive);
    FAIL() << "read_archive passed over a member after an unnamed entry";
  } catch (const formats::ArchiveError& e) {
    // Looking for B in the message tells this refusal apart from other directory errors.
    EXPECT_NE(std::string(e.what()).find("\"B\""), std::string::npos) << e.what();
  }
}

}  // namespace
