// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "vga/blitter.h"
#include "vga/frame_blocks.h"
#include "vga/screen_strips.h"
#include "vga_fixture.h"

namespace {

using vga_test::Frame;

// No mode is set here. The tests count on a new fixture having zeroed display memory and, in the
// round-trip test, a clock that starts at zero.
class FrameBlocks : public vga_test::VgaTest {};

TEST_F(FrameBlocks, GrabRectIsTheInverseOfACopy) {
  Frame frame = vga_test::pattern_frame(3);
  // The corners used below are inclusive: 250..289 is 40 columns and 160..189 is 30 rows.
  std::vector<uint8_t> grabbed(40 * 30);
  blit_params = BlitParams{frame.data(), 250, 160, 289, 189, grabbed.data(), 0, 0, 0, 0};
  grab_rect();
  Frame copy(64000, 0);
  // Only dst changes between the two calls. The rectangle and the block stay in the shared
  // blit_params, so blit puts the grabbed pixels at the same place in an empty frame.
  blit_params.dst = copy.data();
  blit(BLIT_COPY);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = x >= 250 && x <= 289 && y >= 160 && y <= 189;
      ASSERT_EQ(copy[y * 320 + x], inside ? frame[y * 320 + x] : 0) << x << "," << y;
    }
}

// Whole-frame moves cost what they do to display memory, in row-sized pieces: a retrace inside them
// shows them partly done.
TEST_F(FrameBlocks, WholeFrameMovesChargeDisplayMemoryWork) {
  const pc::WorkCosts& costs = machine_.costs();
  const Frame picture = vga_test::pattern_frame(5);
  Frame work(64000, 0);
  // The lambdas capture nothing, so they convert to plain function pointers, and each gets the
  // screen and both buffers as arguments.
  struct Move {
    const char* name;
    void (*run)(uint8_t* screen, const Frame& picture, Frame& work);
    pc::VirtualTime cost;
  };
  const Move moves[] = {
      {"to the screen", [](uint8_t* s, const Frame& p, Frame&) { copy_frame(s, p.data()); },
       64000 * costs.vram_write_per_byte},
      {"from the screen", [](uint8_t* s, const Frame&, Frame& w) { copy_frame(w.data(), s); },
       64000 * costs.vram_read_per_byte},
      {"between buffers", [](uint8_t*, const Frame& p, Frame& w) { copy_frame(w.data(), p.data()); }, 0},
      {"clear the screen", [](uint8_t* s, const Frame&, Frame&) { clear_frame(s); }, 64000 * costs.vram_write_per_byte},
  };
  // The order of the moves matters: the second reads back the picture that the first put on the
  // screen, and the clear comes last, so the screen ends at zero for the part below.
  for (const Move& m : moves) {
    const pc::VirtualTime start = machine_.now();
    m.run(screen(), picture, work);
    EXPECT_EQ(machine_.now() - start, m.cost) << m.name;
  }
  EXPECT_EQ(work, picture);
  EXPECT_EQ(vga_test::screen_copy(), Frame(64000, 0));

  // Half-way through a copy to the screen, a retrace shows the top rows new and the rest old.
  struct Half : pc::MachineListener {
    Frame seen;
    void on_retrace(uint64_t, const pc::VgaHardware& vga) override {
      // Only the first retrace after seen is emptied is kept; later ones find it filled and leave
      // it alone.
      if (seen.empty()) seen.assign(vga.memory(), vga.memory() + 64000);
    }
  } half;
  machine_.set_listener(&half);
  // This goes to the middle of the current retrace period. With a period of 100 and a clock at 230
  // it is 230 - 30 + 50 = 250, so the copy is under way when the next retrace comes.
  machine_.advance_to(machine_.now() - machine_.now() % pc::UNITS_PER_RETRACE + pc::UNITS_PER_RETRACE / 2);
  // The listener was already attached while the clock moved, so a retrace may have filled seen
  // before the copy began.
  half.seen.clear();
  copy_frame(screen(), picture.data());
  // half is a local object, so the machine must let go of it before the test returns.
  machine_.set_listener(nullptr);
  ASSERT_FALSE(half.seen.empty());
  EXPECT_EQ(half.seen[0], picture[0]);
  EXPECT_EQ(half.seen[63999], 0);
}

TEST_F(FrameBlocks, ColumnCopyPassesOverOffsetsOutsideTheFrame) {
  const Frame picture = vga_test::pattern_frame(2);
  Frame out(64000, 0);
  copy_frame_column(out.data(), picture.data(), 198 * 320 + 7, 58);  // rows 198 and 199 only
  copy_frame_column(out.data(), picture.data(), -2 * 320 + 9, 4);    // rows 0 and 1 only
  int copied = 0;
  for (int i = 0; i < 64000; ++i) copied += out[i] != 0;
  // Two rows survive from each call: 198 and 199 of the first, 0 and 1 of the second, whose first
  // two rows are above the frame.
  EXPECT_EQ(copied, 4);
  EXPECT_EQ(out[199 * 320 + 7], picture[199 * 320 + 7]);
  EXPECT_EQ(out[1 * 320 + 9], picture[1 * 320 + 9]);

  const pc::VirtualTime start = machine_.now();
  // The offset is the last pixel of row 29, and the copy runs down column 319 to row 86. All 58
  // rows are inside the frame, so each costs one byte written.
  copy_frame_column(screen(), picture.data(), 30 * 320 - 1, 58);
  EXPECT_EQ(machine_.now() - start, 58 * machine_.costs().vram_write_per_byte);
  EXPECT_EQ(screen()[30 * 320 - 1 + 57 * 320], picture[30 * 320 - 1 + 57 * 320]);
}

TEST_F(FrameBlocks, FillFrameRectIsInclusive) {
  Frame frame(64000, 0);
  fill_frame_rect(frame.data(), 3, 2, 5, 4, 8);
  int filled = 0;
  for (int i = 0; i < 64000; ++i) filled += frame[i] == 8;
  // Columns 3..5 and rows 2..4 give 3 * 3 pixels; leaving out the far edges would give 4.
  EXPECT_EQ(filled, 9);
  EXPECT_EQ(frame[2 * 320 + 3], 8);
  EXPECT_EQ(frame[4 * 320 + 5], 8);
  fill_frame_rect(frame.data(), 5, 0, 4, 0, 9);  // x1 < x0
  EXPECT_EQ(frame[4], 0);
}

TEST_F(FrameBlocks, KeyedCopiesStraightAndMirrored) {
  // The destination rows are 6 bytes apart and the source rows 4. The 9s that must remain are
  // those under a key of 0 and the two columns between the end of one copied row and the start of
  // the next.
  const uint8_t source[2][4] = {{1, 0, 2, 3}, {0, 4, 5, 0}};
  uint8_t straight[2][6], mirrored[2][6];
  std::fill(&straight[0][0], &straight[0][0] + 12, 9);
  std::fill(&mirrored[0][0], &mirrored[0][0] + 12, 9);
  copy_keyed(&straight[0][0], &source[0][0], 4, 2, 6, 4, 0);
  // The mirrored copy is given the last pixel of the source row and reads leftwards, so 1 0 2 3
  // arrives as 3 2, a gap, 1.
  copy_keyed_mirrored(&mirrored[0][0], &source[0][3], 4, 2, 6, 4, 0);
  EXPECT_EQ((std::vector<uint8_t>(&straight[0][0], &straight[0][0] + 12)),
            (std::vector<uint8_t>{1, 9, 2, 3, 9, 9, 9, 4, 5, 9, 9, 9}));
  EXPECT_EQ((std::vector<uint8_t>(&mirrored[0][0], &mirrored[0][0] + 12)),
            (std::vector<uint8_t>{3, 2, 9, 1, 9, 9, 9, 5, 4, 9, 9, 9}));
}

TEST_F(FrameBlocks, KeyedCopiesFromTheScreenReadDisplayMemory) {
  std::vector<uint8_t> block(40 * 30);
  for (auto copy : {copy_keyed, copy_keyed_mirrored}) {
    const pc::VirtualTime start = machine_.now();
    copy(block.data(), screen() + 100, 40, 30, 40, 320, 0);
    // The charge is one read for each of the 40 * 30 = 1200 source pixels, with nothing taken off
    // for pixels that match the key.
    EXPECT_EQ(machine_.now() - start, 40 * 30 * machine_.costs().vram_read_per_byte);
  }
}

TEST_F(FrameBlocks, ScreenStripsWrapAtTheEndOfTheSegment) {
  // Six bytes reach the end of the segment at 65535 and the other four continue at offsets 0..3,
  // so 4 and 65529 are the nearest bytes that must stay untouched.
  fill_screen_bytes(65530, 10, 7);
  for (int offset : {65530, 65535, 0, 3}) EXPECT_EQ(screen()[offset], 7) << offset;
  EXPECT_EQ(screen()[4], 0);
  EXPECT_EQ(screen()[65529], 0);

  fill_screen_strided(100, 3, 5, 320);
  EXPECT_EQ((std::vector<uint8_t>{screen()[100], screen()[420], screen()[740], screen()[1060]}),
            (std::vector<uint8_t>{5, 5, 5, 0}));
}

TEST_F(FrameBlocks, ScreenRowsAndColumnsRoundTrip) {
  std::vector<uint8_t> row(320), column(200), back_row(320), back_column(200);
  for (int i = 0; i < 320; ++i) row[i] = static_cast<uint8_t>(i + 1);
  // The column counts down from 200 at the top to 1 in row 199, so a column stored upside down
  // would show.
  for (int i = 0; i < 200; ++i) column[i] = static_cast<uint8_t>(200 - i);
  put_screen_row(10 * 320, row.data());
  put_screen_column(17, column.data());
  EXPECT_EQ(screen()[199 * 320 + 17], 1);
  get_screen_column(17, back_column.data());
  EXPECT_EQ(back_column, column);
  get_screen_row(10 * 320, back_row.data());
  row[17] = column[10];  // the column crossed the row
  EXPECT_EQ(back_row, row);
  // The clock is compared with the total cost since the start of the test, so the direct looks at
  // screen() must add no time.
  EXPECT_EQ(machine_.now(),
            (320 + 200) * machine_.costs().vram_write_per_byte + (320 + 200) * machine_.costs().vram_read_per_byte);
}

}  // namespace
