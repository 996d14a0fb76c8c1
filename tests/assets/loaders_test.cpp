// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets/archive.h"
#include "assets/loaders.h"
#include "assets/working_buffers.h"
#include "fixtures.h"
#include "pc/machine.h"
#include "pc/services.h"

namespace {

using assets_test::archive;
using assets_test::Member;
using assets_test::packed_frame;
using assets_test::pattern;
using assets_test::picture;

// Runs the asset loaders on archives built in memory and checks which bytes land in the load and
// picture buffers and which stay as they were. The fixture fills both buffers, margins included,
// with 0xEE before each test. A test then serves an archive, loads a member into a slot and may
// decode a frame from that slot into the picture buffer. The slots overlap, so the order of loads
// decides what a later decode or comparison sees.
bool holds(const uint8_t* at, const std::vector<uint8_t>& bytes, std::size_t from = 0, std::size_t count = SIZE_MAX) {
  // The count is cut to what follows from, so the default SIZE_MAX means the rest of bytes. A from
  // beyond the size would wrap the unsigned subtraction.
  count = std::min(count, bytes.size() - from);
  return std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(from + count), at);
}

class Loaders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create_working_buffers());
    // The fill starts below the buffer's address so that a write into the margin shows up too.
    // LOAD_BLOCK_BYTES already counts the margin; the picture buffer's size needs it added.
    std::memset(picture_buffer - BUFFER_MARGIN, 0xEE, BUFFER_MARGIN + FRAME_BYTES);
    std::memset(load_buffer - BUFFER_MARGIN, 0xEE, LOAD_BLOCK_BYTES);
    slot1_loaded = slot2_loaded = 0;
    frame_width = frame_height = -7;
  }
  void TearDown() override {
    EXPECT_EQ(machine.files().standard_handle_touches(), 0);
    EXPECT_EQ(machine.files().open_handles(), 0);
  }
  void serve(const std::vector<Member>& members) { machine.files().serve_copy(ARCHIVE_NAME, archive(members)); }
  bool untouched(const uint8_t* from, std::size_t count) const {
    return std::all_of(from, from + count, [](uint8_t b) { return b == 0xEE; });
  }

  pc::Machine machine;
  // Declared after machine, so it is destroyed first and does not outlive the machine it refers
  // to. Both exist before SetUp() asks for the working buffers.
  pc::MachineScope scope{machine};
};

TEST_F(Loaders, WorkingBuffersHaveTheirSizesAndMargins) {
  EXPECT_EQ(screen, pc::display_memory());
  EXPECT_EQ(reinterpret_cast<uintptr_t>(song_buffer) % 16, 0u);
  // Every byte of every buffer, margins included, can be written (AddressSanitizer checks the ends).
  std::memset(work_buffer, 1, FRAME_BYTES);
  std::memset(song_buffer, 1, SONG_BUFFER_BYTES);
  uint8_t* load = load_buffer;
  uint8_t* pictures = picture_buffer;
  load[-8] = load[LOAD_BUFFER_BYTES - 1] = 1;
  pictures[-8] = pictures[FRAME_BYTES - 1] = 1;
  // A new machine keeps the buffers and gets its own screen.
  pc::Machine other;
  pc::MachineScope other_scope(other);
  ASSERT_TRUE(create_working_buffers());
  EXPECT_EQ(screen, other.vga().memory());
  EXPECT_EQ(load_buffer, load);
  EXPECT_EQ(picture_buffer, pictures);
}

TEST_F(Loaders, SlotLoadsReturnTheCountUpToTheirRoom) {
  struct Case {
    int slot;
    std::size_t length;
    uint16_t count;
  };
  // Slot 1 takes at most 64000 bytes and slot 2 at most 39992, so 64001 comes back as 64000 and
  // 40000 as 39992. An empty member returns 0, just as a missing one does.
  for (Case c : {Case{1, 96, 96}, Case{1, 64000, 64000}, Case{1, 64001, 64000}, Case{1, 0, 0}, Case{2, 96, 96},
                 Case{2, 39992, 39992}, Case{2, 40000, 39992}, Case{2, 64000, 39992}}) {
    // Called again for each case, since the untouched() checks below need the 0xEE fill back after
    // the previous load.
    SetUp();
    const std::vector<uint8_t> member = pattern(c.length, static_cast<uint8_t>(c.length));
    serve({{"FIRST.DAT", pattern(7, 0)}, {"M.NVF", member}, {"NEXT.DAT", pattern(50, 9)}});
    uint8_t* slot = c.slot == 1 ? load_buffer : load_buffer + SLOT2_OFFSET;
    uint16_t count = c.slot == 1 ? load_into_slot1("M.NVF") : load_into_slot2("M.NVF");
    EXPECT_EQ(count, c.count) << "slot " << c.slot << ", " << c.length << " bytes";
    EXPECT_EQ(c.slot == 1 ? slot1_loaded : slot2_loaded, c.count);
    EXPECT_TRUE(holds(slot, member, 0, c.count)) << "slot " << c.slot << ", " << c.length << " bytes";
    // A member's last 96 bytes start at slot + count - 96 when it fits.
    if (c.count == c.length && c.length >= 96) {
      EXPECT_TRUE(holds(slot + c.count - 96, member, c.length - 96));
    }
    if (c.slot == 1) {
      EXPECT_TRUE(untouched(slot + c.count, LOAD_BUFFER_BYTES - c.count));
    }
    EXPECT_TRUE(untouched(load_buffer - BUFFER_MARGIN, BUFFER_MARGIN));
  }
}

TEST_F(Loaders, LoadingSlotOneOverwritesSlotTwo) {
  const std::vector<uint8_t> second = pattern(5000, 1);
  const std::vector<uint8_t> first = pattern(40000, 2);
  serve({{"SLOT2.NVF", second}, {"SLOT1.NVF", first}});
  EXPECT_EQ(load_into_slot2("SLOT2.NVF"), 5000);
  EXPECT_TRUE(holds(load_buffer + SLOT2_OFFSET, second));
  EXPECT_EQ(load_into_slot1("SLOT1.NVF"), 40000);
  // The 40000 bytes reach past SLOT2_OFFSET, so slot 2 now holds the first member from that offset
  // on. Code that needs both slots has to load slot 1 first.
  EXPECT_TRUE(holds(load_buffer + SLOT2_OFFSET, first, SLOT2_OFFSET));
}

TEST_F(Loaders, RawPictureSplitsIntoPixelsAndTail) {
  // 64770 is 64000 pixels plus a tail of 770 bytes: 2 bytes and a 768-byte palette. The tail goes
  // to the start of the load buffer, which puts the palette at offset 2.
  const std::vector<uint8_t> member = pattern(64770, 5);
  serve({{"MAP1.NVF", member}});
  load_raw_picture("MAP1.NVF");
  EXPECT_TRUE(holds(picture_buffer, member, 0, 64000));
  EXPECT_TRUE(holds(load_buffer, member, 64000));
  EXPECT_TRUE(holds(load_buffer + 2, member, 64002));  // the palette
  EXPECT_TRUE(untouched(load_buffer + 770, LOAD_BUFFER_BYTES - 770));
}

TEST_F(Loaders, PackedAssetIsDecrunchedInPlace) {
  // A logo: 320 x 140 pixels, 2 bytes, a 768-byte palette of grey triples.
  std::vector<uint8_t> logo = picture(320, 140, 40);
  const uint8_t last = logo.back();
  logo.insert(logo.end(), 2, last);
  // Four neighbouring entries share a value: i = 4 to 7 all give 1, which makes 12 equal bytes.
  // They pack as one literal and a match of 11, keeping the stream short enough to decrunch in
  // place.
  for (int i = 0; i < 256; ++i) logo.insert(logo.end(), 3, static_cast<uint8_t>(i / 4));
  const std::vector<uint8_t> packed = pp20_test::run_length_stream(logo);
  serve({{"QOR_LOGO.PP", packed}});
  EXPECT_EQ(load_packed_asset("QOR_LOGO.PP"), logo.size());
  EXPECT_TRUE(holds(load_buffer, logo));
  EXPECT_TRUE(holds(load_buffer + 44802, logo, 44802));
  EXPECT_TRUE(untouched(load_buffer + logo.size(), LOAD_BUFFER_BYTES - logo.size()));
}

TEST_F(Loaders, PackedAssetThatDoesNotFitIsNotDecrunched) {
  pp20_test::Pp20Writer w;
  w.literals(std::vector<uint8_t>{1});
  // The trailer declares one byte more than the load buffer holds, so the length alone must cause
  // the refusal. By then the packed bytes have been read to BUFFER_MARGIN below the buffer, where
  // they stay unchanged.
  const std::vector<uint8_t> too_long = w.stream(LOAD_BUFFER_BYTES + 1);
  serve({{"DHEXE.DAT", too_long}});
  EXPECT_EQ(load_packed_asset("DHEXE.DAT"), 0u);
  EXPECT_TRUE(holds(load_buffer - BUFFER_MARGIN, too_long));
  EXPECT_TRUE(untouched(load_buffer - BUFFER_MARGIN + too_long.size(), LOAD_BLOCK_BYTES - too_long.size()));
}

TEST_F(Loaders, MissingMemberLoadsNothing) {
  serve({{"OTHER.NVF", pattern(100, 0)}});
  EXPECT_EQ(load_into_slot1("UMSETZ.NVF"), 0);
  EXPECT_EQ(load_into_slot2("LDUNG.NVF"), 0);
  load_raw_picture("MAP1.NVF");
  EXPECT_EQ(load_packed_asset("QOR_LOGO.PP"), 0u);
  EXPECT_FALSE(decode_slot1_frame(0));
  EXPECT_FALSE(decode_slot2_frame(0));
  EXPECT_TRUE(untouched(load_buffer - BUFFER_MARGIN, LOAD_BLOCK_BYTES));
  EXPECT_TRUE(untouched(picture_buffer - BUFFER_MARGIN, BUFFER_MARGIN + FRAME_BYTES));
  // No size of an earlier frame is left for a scene to draw with.
  EXPECT_EQ(frame_width, 0);
  EXPECT_EQ(frame_height, 0);
}

TEST_F(Loaders, SlotFramesDecodeIntoPictureBufferAgainAndAgain) {
  const std::vector<uint8_t> palette(96, 0x21);
  serve({{"UMSETZ.NVF", assets_test::nvf(3, {packed_frame(320, 200, 1)}, palette)},
         {"LDUNG.NVF",
          assets_test::nvf(2, {packed_frame(200, 50, 10), packed_frame(200, 50, 20), packed_frame(200, 50, 30)},
                           palette)}});
  uint16_t count = load_into_slot2("LDUNG.NVF");
  EXPECT_TRUE(std::all_of(load_buffer + SLOT2_OFFSET + count - 96, load_buffer + SLOT2_OFFSET + count,
                          [](uint8_t b) { return b == 0x21; }));
  // Taking frame 2 before frame 0 shows that a decode leaves the slot's packed bytes intact and
  // does not depend on an earlier one.
  decode_slot2_frame(2);
  EXPECT_TRUE(holds(picture_buffer, picture(200, 50, 30)));
  decode_slot2_frame(0);
  EXPECT_TRUE(holds(picture_buffer, picture(200, 50, 10)));
  EXPECT_EQ(frame_width, 200);
  EXPECT_EQ(frame_height, 50);

  load_into_slot1("UMSETZ.NVF");
  decode_slot1_frame(0);
  EXPECT_TRUE(holds(picture_buffer, picture(320, 200, 1)));
  EXPECT_EQ(frame_width, 320);
  EXPECT_EQ(frame_height, 200);
}

TEST_F(Loaders, SlotFrameBeyondTheBytesLoadedIsRefused) {
  // A slot 2 container longer than the slot: its last frame lies past the 39992 bytes read.
  serve({{"BIG.NVF", assets_test::nvf(3, {assets_test::raw_frame(200, 200, 1), packed_frame(20, 10, 2)})}});
  // Layout 3 has 3 header bytes and 8 per frame, so the stored frames start at 19 and the first,
  // of 40000 bytes, ends at 40019. Frame 1 begins there, beyond what was loaded.
  EXPECT_EQ(load_into_slot2("BIG.NVF"), SLOT2_BYTES);
  EXPECT_FALSE(decode_slot2_frame(1));
  EXPECT_TRUE(untouched(picture_buffer - BUFFER_MARGIN, BUFFER_MARGIN + FRAME_BYTES));
  EXPECT_EQ(frame_width, 0);
  EXPECT_EQ(frame_height, 0);
}

// The end of a member is reached backwards from the slot's start plus the bytes loaded: in place when the
// bytes lie in the load buffer, as a copy with 0 for every byte before the slot otherwise.
TEST_F(Loaders, MemberBytesFromTheEndStayInsideTheLoadBuffer) {
  const std::vector<uint8_t> long_member = pattern(1000, 3);
  const std::vector<uint8_t> short_member = pattern(40, 9);
  serve({{"LONG.NVF", long_member}, {"SHORT.NVF", short_member}});

  load_into_slot1("LONG.NVF");
  EXPECT_EQ(member_tail(LoadSlot::ONE, 96), load_buffer + 1000 - 96);
  // The start is 1000 - 48 = 952 and the 96 bytes run to 1048, past the file's end but inside the
  // load buffer, so no copy is needed.
  EXPECT_EQ(member_bytes_from_end(LoadSlot::ONE, 48, 96), load_buffer + 1000 - 48);

  load_into_slot2("SHORT.NVF");
  // 40 - 96 = -56, so the result is a copy: 56 zeros, then the whole 40-byte file.
  const uint8_t* tail = member_tail(LoadSlot::TWO, 96);
  EXPECT_TRUE(std::all_of(tail, tail + 56, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(holds(tail + 56, short_member));
  EXPECT_TRUE(untouched(load_buffer + SLOT2_OFFSET - 56, 56));  // the bytes before the slot are not read or written

  load_into_slot1("SHORT.NVF");
  // 40 - 48 = -8, so the copy has 8 zeros, the 40 bytes of SHORT.NVF and 48 bytes from offset 40
  // on, where LONG.NVF still lies.
  const uint8_t* around = member_bytes_from_end(LoadSlot::ONE, 48, 96);
  EXPECT_TRUE(std::all_of(around, around + 8, [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(holds(around + 8, short_member));
  EXPECT_TRUE(holds(around + 48, long_member, 40, 48));  // what follows the file: an earlier load's bytes

  serve({});
  load_into_slot1("ABSENT.NVF");
  // The failed load leaves a count of 0, so all 768 bytes lie before the slot and read as 0,
  // although older bytes still fill the buffer.
  const uint8_t* none = member_tail(LoadSlot::ONE, 768);
  EXPECT_TRUE(std::all_of(none, none + 768, [](uint8_t b) { return b == 0; }));
}

}  // namespace
