// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/working_buffers.h"

#include <cstdint>
#include <new>

#include "pc/services.h"

// Holds the shared buffer pointers and allocates their blocks all together or not at all.
// song_buffer doubles as the "created" flag: it is set only after all four allocations succeed.
uint8_t* screen = nullptr;
uint8_t* work_buffer = nullptr;
uint8_t* picture_buffer = nullptr;
uint8_t* load_buffer = nullptr;
uint8_t* song_buffer = nullptr;
int16_t frame_width = 0;
int16_t frame_height = 0;

namespace {

uint8_t* new_block(uint32_t bytes) { return new (std::nothrow) uint8_t[bytes](); }

}  // namespace

bool create_working_buffers() {
  screen = pc::display_memory();
  if (song_buffer) return true;

  uint8_t* work = new_block(FRAME_BYTES);
  uint8_t* picture = new_block(BUFFER_MARGIN + FRAME_BYTES);
  uint8_t* load = new_block(LOAD_BLOCK_BYTES);
  uint8_t* song = new_block(SONG_BLOCK_BYTES);
  // delete[] ignores null, so any mix of failures is covered; the globals are still unset and a
  // later call can retry.
  if (!work || !picture || !load || !song) {
    delete[] work;
    delete[] picture;
    delete[] load;
    delete[] song;
    return false;
  }
  work_buffer = work;
  picture_buffer = picture + BUFFER_MARGIN;
  load_buffer = load + BUFFER_MARGIN;
  // The song is addressed by its paragraph alone, so it starts on the first 16-byte boundary of its block.
  auto song_address = reinterpret_cast<uintptr_t>(song);
  // An address of 25 rounds up to 32, skipping 7 bytes; at most 15 of the 16 spare bytes go.
  song_buffer = song + ((song_address + 15) / 16 * 16 - song_address);
  return true;
}
