// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "assets/archive.h"
#include "fixtures.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace {

using assets_test::archive;
using assets_test::Member;
using assets_test::pattern;

class Archive : public ::testing::Test {
 protected:
  void SetUp() override { member_remaining = 12345; }
  void TearDown() override {
    EXPECT_EQ(machine.files().standard_handle_touches(), 0);
    EXPECT_EQ(machine.files().open_handles(), 0);
  }
  void serve(std::vector<uint8_t> bytes, pc::FileFaults faults = {}) {
    machine.files().serve_copy(ARCHIVE_NAME, std::move(bytes), faults);
  }
  // The whole member as open_member and read_member give it, or nullopt when the open fails.
  std::optional<std::vector<uint8_t>> read_whole(const char* name) {
    uint16_t handle = open_member(name);
    if (handle == 0) return std::nullopt;
    std::vector<uint8_t> bytes(64000);
    bytes.resize(read_member(handle, bytes.data(), 64000));
    close_member(handle);
    return bytes;
  }

  pc::Machine machine;
  pc::MachineScope scope{machine};
};

TEST_F(Archive, ReadsStopAtTheEndOfTheMember) {
  const std::vector<uint8_t> palette = pattern(96, 1);
  serve(archive({{"A.NVF", pattern(500, 2)}, {"PAL.DAT", palette}, {"B.NVF", pattern(300, 3)}}));
  uint16_t handle = open_member("PAL.DAT");
  ASSERT_NE(handle, 0);
  EXPECT_EQ(member_remaining, 96u);
  std::vector<uint8_t> buffer(64000, 0xEE);
  EXPECT_EQ(read_member(handle, buffer.data(), 40), 40);
  EXPECT_EQ(member_remaining, 56u);
  EXPECT_EQ(read_member(handle, buffer.data() + 40, 64000), 56);
  EXPECT_EQ(read_member(handle, buffer.data() + 96, 64000), 0);
  EXPECT_EQ(member_remaining, 0u);
  close_member(handle);
  EXPECT_TRUE(std::equal(palette.begin(), palette.end(), buffer.begin()));
  EXPECT_EQ(buffer[96], 0xEE);
}

TEST_F(Archive, NamesCompareOverTwelveCharactersWithCase) {
  serve(archive({{"TITEL.NVFX", {1}},
                 {"TITEL.NVF", {2}},
                 {"DUNGPICS.NVF", {3}},
                 {"SONG.AWS", {4}},
                 {"SONG.AWS", {5}},
                 {"MAP1.NVF", {}}}));
  struct Case {
    const char* asked;
    std::optional<std::vector<uint8_t>> member;
  };
  const Case cases[] = {
      {"TITEL.NVF", std::vector<uint8_t>{2}},  // not the entry with a further letter
      {"TITEL.NVFX", std::vector<uint8_t>{1}},
      {"DUNGPICS.NVF", std::vector<uint8_t>{3}},    // twelve characters, no NUL in the entry
      {"DUNGPICS.NVFXY", std::vector<uint8_t>{3}},  // only twelve characters are compared
      {"SONG.AWS", std::vector<uint8_t>{4}},        // of two equal names the first wins
      {"MAP1.NVF", std::vector<uint8_t>{}},         // an empty member opens
      {"titel.nvf", std::nullopt},
      {"TITEL", std::nullopt},
      {"TITEL.NVFXY", std::nullopt},
      {"ABSENT.NVF", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_whole(c.asked), c.member) << c.asked;
}

TEST_F(Archive, AbsentMemberLeavesTheRemainingCountAlone) {
  serve(archive({{"A.NVF", pattern(10, 0)}}));
  EXPECT_EQ(open_member("B.NVF"), 0);
  EXPECT_EQ(member_remaining, 12345u);
  EXPECT_EQ(find_member("B.NVF", archive({{"A.NVF", {}}}).data()), MEMBER_NOT_FOUND);
  EXPECT_EQ(member_remaining, 12345u);
}

TEST_F(Archive, NameOnlyInTheLastEntryIsAbsent) {
  std::vector<uint8_t> bytes = archive({{"A.NVF", pattern(10, 0)}});
  std::copy_n("LAST.NVF", 8, bytes.begin() + 49 * 16);
  serve(bytes);
  EXPECT_EQ(open_member("LAST.NVF"), 0);
  EXPECT_EQ(member_remaining, 12345u);
}

// Every way the archive can fail gives an empty member: the read returns 0 bytes, and neither it nor the
// close reaches handle 0 (checked in TearDown, with no handle left open).
TEST_F(Archive, FailuresActAsAnEmptyMember) {
  const std::vector<uint8_t> good = archive({{"A.NVF", pattern(100, 0)}});
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> bytes;
    pc::FileFaults faults;
    const char* asked = "A.NVF";
  };
  const Case cases[] = {
      {"archive missing", std::nullopt, {}},
      {"archive shorter than its directory", std::vector<uint8_t>(good.begin(), good.begin() + 799), {}},
      {"directory read fails", good, {0, false}},
      {"seek fails", good, {-1, true}},
  };
  for (const Case& c : cases) {
    machine.files().withdraw(ARCHIVE_NAME);
    if (c.bytes) serve(*c.bytes, c.faults);
    uint16_t handle = open_member(c.asked);
    EXPECT_EQ(handle, 0) << c.name;
    uint8_t buffer[16] = {};
    EXPECT_EQ(read_member(handle, buffer, 16), 0) << c.name;
    close_member(handle);
    EXPECT_EQ(member_remaining, 12345u) << c.name;
  }
}

TEST_F(Archive, FailingReadIsNotCountedAsBytesRead) {
  serve(archive({{"A.NVF", pattern(100, 0)}}), {1, false});  // the read after the directory fails
  uint16_t handle = open_member("A.NVF");
  ASSERT_NE(handle, 0);
  uint8_t buffer[100];
  EXPECT_EQ(read_member(handle, buffer, 100), 0);
  EXPECT_EQ(member_remaining, 100u);
  EXPECT_EQ(read_member(handle, buffer, 100), 100);
  close_member(handle);
}

// The length is the unsigned difference of the two offsets: a successor that lies before the member (an
// end entry never filled in) makes the length wrap round, and reads stop at the end of the file.
TEST_F(Archive, MemberWhoseSuccessorLiesBeforeItReadsToTheFileEnd) {
  std::vector<uint8_t> bytes = archive({{"A.NVF", pattern(100, 1)}, {"B.NVF", pattern(10, 2)}});
  bytes[16 + 12] = 0;  // B's offset 900 becomes 768, before A's 800
  serve(bytes);
  auto member = read_whole("A.NVF");
  ASSERT_TRUE(member);
  EXPECT_EQ(*member, std::vector<uint8_t>(bytes.begin() + 800, bytes.end()));
  EXPECT_EQ(member_remaining, uint32_t{768} - 800 - 110);
}

TEST_F(Archive, MemberRunningPastTheFileEndReadsWhatIsThere) {
  std::vector<uint8_t> bytes = archive({{"A.NVF", pattern(100, 0)}});
  bytes.resize(bytes.size() - 30);
  serve(bytes);
  auto member = read_whole("A.NVF");
  ASSERT_TRUE(member);
  EXPECT_EQ(member->size(), 70u);
  EXPECT_EQ(member_remaining, 30u);
}

TEST_F(Archive, EachOpenReadsTheDirectoryOnceAndSeeksOnce) {
  serve(archive({{"A.NVF", pattern(100, 0)}}));
  pc::Recorder recorder;
  machine.set_recorder(&recorder);
  read_whole("A.NVF");
  machine.set_recorder(nullptr);
  EXPECT_EQ(recorder.names("dos_"),
            (std::vector<std::string>{"dos_open", "dos_read", "dos_seek", "dos_read", "dos_close"}));
  EXPECT_EQ(recorder.calls()[1].args[1], 800);
}

}  // namespace
