// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vga/image_scaler.h"
#include "vga/row_image_heap.h"
#include "vga_fixture.h"

namespace {

// An image on the heap that frees itself.
struct OwnedImage {
  // A constructor cannot use ASSERT_TRUE, which returns from the function it stands in, so a
  // failed allocation is only recorded here.
  OwnedImage(uint16_t width, uint16_t height) { EXPECT_TRUE(alloc_row_image(&image, width, height)); }
  // An OwnedImage must not be copied, as both destructors would then release the same rows.
  ~OwnedImage() { free_row_image(&image); }
  RowImage image;
};

// Which source index each destination column (or row) takes: scaled once with the low byte of the
// index as colour and once with the high byte.
std::vector<int> mapping(uint16_t source_size, uint16_t destination_size, bool rows) {
  // A pixel holds 8 bits but an index can go up to 3999, so each pass carries one byte of it.
  // Index 300 travels as 44 in the first pass and 1 in the second, and 44 | 1 << 8 gives 300
  // again.
  std::vector<int> indices(destination_size, 0);
  for (int byte = 0; byte < 2; ++byte) {
    // Both images are one pixel thick across the axis not being measured, so only the scaling
    // along the other axis affects the result.
    OwnedImage source(rows ? 1 : source_size, rows ? source_size : 1);
    OwnedImage destination(rows ? 1 : destination_size, rows ? destination_size : 1);
    for (int i = 0; i < source_size; ++i) {
      uint8_t v = static_cast<uint8_t>(i >> (8 * byte));
      (rows ? source.image.rows[i][0] : source.image.rows[0][i]) = v;
    }
    gfx_scale_image(&source.image, &destination.image);
    for (int k = 0; k < destination_size; ++k)
      indices[k] |= (rows ? destination.image.rows[k][0] : destination.image.rows[0][k]) << (8 * byte);
  }
  return indices;
}

std::vector<int> every(int first, int step, int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(first + i * step);
  return v;
}

class Scaler : public vga_test::VgaTest {};

TEST_F(Scaler, StatedMappings) {
  // Shrinking by 20 takes the last column of each group of 20: 19, 39 and so on up to 319.
  EXPECT_EQ(mapping(320, 16, false), every(19, 20, 16));
  EXPECT_EQ(mapping(200, 9, true), (std::vector<int>{22, 44, 66, 88, 111, 133, 155, 177, 199}));
  EXPECT_EQ(mapping(320, 320, false), every(0, 1, 320));
  std::vector<int> rows_198 = mapping(200, 198, true);
  // Going from 200 rows to 198 drops two. Row 0 of the result already takes ceil(200 / 198) - 1 =
  // 1, and row 99 takes ceil(20000 / 198) - 1 = 101, so 0 and 100 are passed over.
  std::vector<int> without_0_and_100 = every(1, 1, 99);
  for (int r = 101; r < 200; ++r) without_0_and_100.push_back(r);
  EXPECT_EQ(rows_198, without_0_and_100);
  EXPECT_EQ(mapping(4, 10, false), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 3, 3, 3}));
}

TEST_F(Scaler, EveryIndexIsTheCeilingOfTheRatio) {
  for (auto [from, to] : {std::pair{1, 1},
                          {1, 7},
                          {7, 1},
                          {3, 5},
                          {5, 3},
                          {320, 17},
                          {17, 320},
                          {200, 199},
                          {640, 320},
                          {4000, 90},
                          {90, 4000}}) {
    std::vector<int> expected;
    // Adding to - 1 before the integer division rounds it up. From 3 to 5 with k = 1 this is (6 +
    // 4) / 5 - 1 = 1. For the last k the result is from - 1, so the last source pixel is always
    // used.
    for (int k = 0; k < to; ++k) expected.push_back((from * (k + 1) + to - 1) / to - 1);
    EXPECT_EQ(mapping(static_cast<uint16_t>(from), static_cast<uint16_t>(to), false), expected) << from << "->" << to;
    EXPECT_EQ(mapping(static_cast<uint16_t>(from), static_cast<uint16_t>(to), true), expected) << from << "->" << to;
  }
}

TEST_F(Scaler, EqualSizesCopyTheImage) {
  OwnedImage source(37, 23), destination(37, 23);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) source.image.rows[y][x] = static_cast<uint8_t>(x * 7 + y * 11);
  gfx_scale_image(&source.image, &destination.image);
  for (int y = 0; y < 23; ++y)
    EXPECT_EQ((std::vector<uint8_t>(destination.image.rows[y], destination.image.rows[y] + 37)),
              (std::vector<uint8_t>(source.image.rows[y], source.image.rows[y] + 37)));
}

TEST_F(Scaler, EmptyImagesLeaveTheDestinationAlone) {
  OwnedImage destination(4, 4);
  for (int y = 0; y < 4; ++y) std::fill(destination.image.rows[y], destination.image.rows[y] + 4, 9);
  for (RowImage empty : {RowImage{0, 5, nullptr}, RowImage{5, 0, nullptr}}) {
    std::vector<uint8_t*> rows(5, nullptr);
    // The image of width 0 still has five rows, so it gets a table of null row pointers; the one
    // of height 0 keeps no table at all.
    if (empty.height) empty.rows = rows.data();
    gfx_scale_image(&empty, &destination.image);
    EXPECT_EQ(destination.image.rows[3][3], 9);
  }
  OwnedImage source(4, 4);
  // The reverse case: a valid source with an empty destination whose row table is null. The call
  // only has to return.
  RowImage nothing{};
  gfx_scale_image(&source.image, &nothing);
}

TEST_F(Scaler, ScalingIntoDisplayMemoryTakesTime) {
  OwnedImage source(320, 200);
  RowImage on_screen;
  ASSERT_TRUE(map_row_image(&on_screen, 320, 198, pc::display_memory()));
  const pc::VirtualTime start = machine_.now();
  gfx_scale_image(&source.image, &on_screen);
  const pc::WorkCosts& costs = machine_.costs();
  // Display memory written, main memory read.
  EXPECT_EQ(machine_.now() - start, 320 * 198 * (costs.vram_write_per_byte + costs.memory_per_byte));

  // From the screen, every destination row walks the whole source row, shrinking or enlarging.
  for (auto [width, height] : {std::pair{16, 9}, {640, 10}}) {
    OwnedImage destination(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    const pc::VirtualTime from = machine_.now();
    gfx_scale_image(&on_screen, &destination.image);
    // At 16 by 9 this is 9 * 320 = 2880 bytes read from the screen for 144 pixels; at 640 by 10 it
    // is 3200, though 6400 pixels are written, because a repeated source pixel is read once per
    // row.
    EXPECT_EQ(machine_.now() - from, height * (320 * costs.vram_read_per_byte + width * costs.memory_per_byte))
        << width;
  }
  free_row_table(&on_screen);
}

}  // namespace
