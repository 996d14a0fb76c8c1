// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nearest-neighbour scaling of one RowImage into another of any size.
#include "vga/row_image.h"

// Fills every pixel of the destination from the source: destination column k takes source column
// ceil(ws * (k + 1) / wd) - 1, and rows likewise. An empty source leaves the destination as it was.
void gfx_scale_image(const RowImage* source, RowImage* destination);
