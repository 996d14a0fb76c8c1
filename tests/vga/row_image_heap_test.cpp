// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "pc/machine.h"
#include "vga/graphics_reset.h"
#include "vga/row_image_heap.h"

namespace {

// A heap that supplies a given number of blocks and then runs dry, and counts what is still out.
struct DryingHeap {
  static inline int blocks_left = 0;
  static inline std::set<void*> outstanding;
  static void* allocate(std::size_t bytes) {
    if (blocks_left-- <= 0) return nullptr;
    void* block = std::malloc(bytes ? bytes : 1);
    std::memset(block, 0xA5, bytes);  // what a block holds before it is written is anything
    outstanding.insert(block);
    return block;
  }
  static void release(void* block) {
    if (!block) return;
    if (outstanding.erase(block) != 1) {
      ADD_FAILURE() << "released a block the heap never handed out";
      return;
    }
    std::free(block);
  }
};

class RowImages : public ::testing::Test {
 protected:
  RowImages() {
    DryingHeap::outstanding.clear();
    row_image_heap = {DryingHeap::allocate, DryingHeap::release};
  }
  ~RowImages() override { reset_vga_graphics(); }

  pc::Machine machine_;
  pc::MachineScope scope_{machine_};
};

// Every request to the heap takes the same time at any --speed, granted or refused, so that the opening
// animation's frames cost time however fast display memory is made.
TEST_F(RowImages, EveryBlockRequestedTakesTimeAtEverySpeed) {
  for (double speed : {1.0, 1e6}) {
    pc::Machine machine({.speed = speed});
    pc::MachineScope scope(machine);
    DryingHeap::blocks_left = 100;
    RowImage image;
    ASSERT_TRUE(alloc_row_image(&image, 16, 9));
    EXPECT_EQ(machine.now(), 10 * machine.costs().heap_block);  // the table and nine rows
    EXPECT_EQ(machine.costs().heap_block, pc::units_from_seconds(20e-6));
    free_row_image(&image);

    DryingHeap::blocks_left = 3;
    const pc::VirtualTime start = machine.now();
    EXPECT_FALSE(alloc_row_image(&image, 16, 9));
    EXPECT_EQ(machine.now() - start, 4 * machine.costs().heap_block);  // three granted, the fourth refused
  }
}

// Each block request takes time, so a run can be stopped between the requests of one image; the image
// left half built must still release exactly the blocks it got.
TEST_F(RowImages, ImageStoppedBetweenRowRequestsFreesWhatItGot) {
  pc::Machine machine;
  pc::MachineScope scope(machine);
  machine.set_time_limit(3 * machine.costs().heap_block + 1);  // stops at the request of the third row
  DryingHeap::blocks_left = 100;
  RowImage image;
  EXPECT_THROW(alloc_row_image(&image, 16, 9), pc::RunStopped);
  EXPECT_EQ(DryingHeap::outstanding.size(), 3u);  // the table and two rows
  free_row_image(&image);
  EXPECT_TRUE(DryingHeap::outstanding.empty());
  EXPECT_EQ(image.rows, nullptr);
}

TEST_F(RowImages, AllocatedRowsAreSeparateAndFreedWhole) {
  DryingHeap::blocks_left = 100;
  RowImage image;
  ASSERT_TRUE(alloc_row_image(&image, 5, 3));
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(DryingHeap::outstanding.size(), 4u);  // the table and three rows
  for (int y = 0; y < 3; ++y) std::fill(image.rows[y], image.rows[y] + 5, y);
  free_row_image(&image);
  EXPECT_TRUE(DryingHeap::outstanding.empty());
  EXPECT_EQ(image.rows, nullptr);
  EXPECT_EQ(image.height, 0);
}

TEST_F(RowImages, MappedRowsLieOverTheBase) {
  DryingHeap::blocks_left = 1;
  uint8_t base[6 * 4];
  RowImage image;
  ASSERT_TRUE(map_row_image(&image, 6, 4, base));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(image.rows[i], base + i * 6);
  free_row_table(&image);
  EXPECT_TRUE(DryingHeap::outstanding.empty());
}

TEST_F(RowImages, AFailedAllocationLeavesAnEmptyImageAndNothingAllocated) {
  for (int blocks : {0, 1, 2, 8}) {  // the table fails, the first row, a middle row, the last row
    DryingHeap::blocks_left = blocks;
    RowImage image{1, 1, nullptr};
    EXPECT_FALSE(alloc_row_image(&image, 16, 8)) << blocks;
    EXPECT_EQ(image.rows, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_TRUE(DryingHeap::outstanding.empty()) << blocks;
  }
  DryingHeap::blocks_left = 0;
  uint8_t base[4];
  RowImage mapped;
  EXPECT_FALSE(map_row_image(&mapped, 2, 2, base));
  EXPECT_EQ(mapped.rows, nullptr);
  EXPECT_EQ(mapped.height, 0);
}

// A heap put in by a test is part of the graphics layer's state: its reset puts the free store back.
TEST_F(RowImages, TheGraphicsResetPutsTheFreeStoreBack) {
  reset_vga_graphics();
  EXPECT_EQ(row_image_heap.allocate, FREE_STORE_HEAP.allocate);
  EXPECT_EQ(row_image_heap.release, FREE_STORE_HEAP.release);
  RowImage image;
  ASSERT_TRUE(alloc_row_image(&image, 4, 2));
  EXPECT_TRUE(DryingHeap::outstanding.empty());
  free_row_image(&image);
}

}  // namespace

// A run stopped while an image's rows are being had (each request lets time pass) leaves it half made;
// the show's reset frees it later, which must release the rows it got and nothing else.
TEST_F(RowImages, AnImageHalfMadeWhenTheRunStopsFreesOnlyTheRowsItGot) {
  DryingHeap::blocks_left = 100;
  machine_.set_time_limit(5 * machine_.costs().heap_block);
  RowImage image;
  EXPECT_THROW(alloc_row_image(&image, 16, 9), pc::RunStopped);
  ASSERT_NE(image.rows, nullptr);
  EXPECT_GT(DryingHeap::outstanding.size(), 1u);
  free_row_image(&image);
  EXPECT_TRUE(DryingHeap::outstanding.empty());
  EXPECT_EQ(image.rows, nullptr);
}
