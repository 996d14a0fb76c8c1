// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/store_reset.h"

#include <algorithm>

#include "assets/archive.h"
#include "assets/loaders.h"
#include "assets/working_buffers.h"

// Zeroes the counters, frame size and buffer contents; a null song_buffer means no buffers exist
// yet, so the fills are skipped.
void reset_asset_store() {
  member_remaining = 0;
  slot1_loaded = 0;
  slot2_loaded = 0;
  frame_width = 0;
  frame_height = 0;
  screen = nullptr;
  if (song_buffer == nullptr) return;
  std::fill_n(work_buffer, FRAME_BYTES, 0);
  // Starts at the block's true beginning, BUFFER_MARGIN bytes before the pointer.
  std::fill_n(picture_buffer - BUFFER_MARGIN, BUFFER_MARGIN + FRAME_BYTES, 0);
  std::fill_n(load_buffer - BUFFER_MARGIN, LOAD_BLOCK_BYTES, 0);
  std::fill_n(song_buffer, SONG_BUFFER_BYTES, 0);
}
