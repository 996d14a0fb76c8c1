// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RowImages on the heap: images that own their rows, and row tables laid over an existing frame.
#include <cstddef>
#include <cstdint>

#include "vga/row_image.h"

// Where tables and rows come from. The default is the free store; tests put in one that runs dry.
struct RowImageHeap {
  void* (*allocate)(std::size_t bytes);  // null when the heap cannot supply the block
  void (*release)(void* block);
};
extern RowImageHeap row_image_heap;
extern const RowImageHeap FREE_STORE_HEAP;

// Allocates the row table and then every row of width bytes. When a block cannot be had, whatever was
// allocated is released, the image is left empty (0 x 0, no rows) and the result is false.
bool alloc_row_image(RowImage* image, uint16_t width, uint16_t height);
// Releases rows 0 .. height - 1, then the table; the image is left empty.
void free_row_image(RowImage* image);

// Allocates only the row table, with row i at base + i * width. False, with the image left empty, when
// the table cannot be had.
bool map_row_image(RowImage* image, uint16_t width, uint16_t height, uint8_t* base);
// Releases the table of a mapped image (its rows belong to the frame below); the image is left empty.
void free_row_table(RowImage* image);
