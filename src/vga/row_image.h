// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image reached through a table of row pointers: rows need not lie next to each other, and rows of
// different images may share memory.
#include <cstdint>

struct RowImage {
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t** rows = nullptr;
};
