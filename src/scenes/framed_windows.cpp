// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/framed_windows.h"

#include <cstring>

#include "assets/loaders.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "scenes/rectangle_blit.h"
#include "scenes/scene_blocks.h"
#include "vga/dissolve.h"

namespace {

constexpr int16_t WINDOW_HOLD = 1;

// The dark block behind a window: one pixel wider on the left and above than the largest window picture.
constexpr int16_t BLOCK_WIDTH = WINDOW_WIDTH + 1;    // 212
constexpr int16_t BLOCK_HEIGHT = WINDOW_HEIGHT + 1;  // 139
constexpr uint32_t BLOCK_SOURCE_BYTES = 32000;       // cleared in picture_buffer: more than the block reads

}  // namespace

// The block stays as a border on the top and left side and wherever the picture is smaller than the
// window; blit_clip cuts a block or picture that reaches below the screen.
int16_t show_framed_windows(const char* file, const std::array<FramePosition, FRAMED_WINDOWS>& positions) {
  load_into_slot2(file);
  auto position = [&](int16_t n) { return positions[static_cast<std::size_t>(n)]; };
  show_frames_in_turn(FRAMED_WINDOWS, WINDOW_HOLD, position, [&](int16_t n) {
    const FramePosition at = position(n);
    capture_screen();
    std::memset(picture_buffer, 0, BLOCK_SOURCE_BYTES);
    blit_rectangle(work_buffer, picture_buffer, static_cast<int16_t>(at.x - 1), static_cast<int16_t>(at.y - 1),
                   BLOCK_WIDTH, BLOCK_HEIGHT);
    dissolve_to_screen(work_buffer);
  });
  end_scene();
  return abort_requested;
}
