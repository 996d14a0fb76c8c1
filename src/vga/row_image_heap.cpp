// SPDX-License-Identifier: GPL-3.0-or-later
#include "vga/row_image_heap.h"

#include <algorithm>
#include <new>

#include "pc/services.h"

namespace {

void* free_store_allocate(std::size_t bytes) { return ::operator new(bytes, std::nothrow); }
void free_store_release(void* block) { ::operator delete(block); }

void release_rows(RowImage* image, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (image->rows[i]) row_image_heap.release(image->rows[i]);
}

// Every request to the heap takes time, granted or not, so that a loop of failing allocations still
// lets timer ticks come.
void* allocate_block(std::size_t bytes) {
  pc::charge_heap_blocks(1);
  return row_image_heap.allocate(bytes);
}

// Takes the table from the heap, or leaves the image empty when it cannot be had. The table starts with
// no rows: a run stopped between the row requests that follow (each takes time) leaves an image that
// releases only the rows it got.
bool allocate_table(RowImage* image, uint16_t width, uint16_t height) {
  void* table = allocate_block(std::size_t{height} * sizeof(uint8_t*));
  if (!table) {
    *image = RowImage{};
    return false;
  }
  std::fill_n(static_cast<uint8_t**>(table), height, nullptr);
  *image = RowImage{width, height, static_cast<uint8_t**>(table)};
  return true;
}

}  // namespace

const RowImageHeap FREE_STORE_HEAP = {free_store_allocate, free_store_release};
RowImageHeap row_image_heap = FREE_STORE_HEAP;

bool alloc_row_image(RowImage* image, uint16_t width, uint16_t height) {
  if (!allocate_table(image, width, height)) return false;
  for (uint32_t i = 0; i < height; ++i) {
    image->rows[i] = static_cast<uint8_t*>(allocate_block(width));
    if (!image->rows[i]) {
      release_rows(image, i);
      free_row_table(image);
      return false;
    }
  }
  return true;
}

void free_row_image(RowImage* image) {
  if (image->rows) release_rows(image, image->height);
  free_row_table(image);
}

bool map_row_image(RowImage* image, uint16_t width, uint16_t height, uint8_t* base) {
  if (!allocate_table(image, width, height)) return false;
  for (uint32_t i = 0; i < height; ++i) image->rows[i] = base + std::size_t{i} * width;
  return true;
}

void free_row_table(RowImage* image) {
  row_image_heap.release(image->rows);
  *image = RowImage{};
}
