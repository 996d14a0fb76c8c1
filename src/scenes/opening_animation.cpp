// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/opening_animation.h"

#include "assets/loaders.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "pc/services.h"
#include "vga/display_modes.h"
#include "vga/drawing.h"
#include "vga/image_scaler.h"
#include "vga/palette.h"
#include "vga/row_image_heap.h"

namespace {

constexpr uint8_t USER_TIMER_TICK = 0x1C;
constexpr int16_t ZOOM_START_WIDTH = 16;
constexpr int16_t ZOOM_STEP = 16;
constexpr int16_t ZOOM_LAST_WIDTH = 320;
constexpr int ZOOM_PASSES = 3;
constexpr int16_t ZOOM_HOLD = 10;
constexpr MemberForm PICTURE = SHOW_MEMBERS[MEMBER_OKUART].form;

RowImage zoom_source;
RowImage zoom_frame;
// Raised by zoom_tick on every system timer tick; read by the drawing loop, which writes it only to
// start a pass.
int16_t zoom_width = 0;
int16_t zoom_snapshot = 0;
pc::InterruptHandler saved_tick_vector = nullptr;

void zoom_tick() { zoom_width = static_cast<int16_t>(zoom_width + ZOOM_STEP); }

int16_t zoom_height(int16_t width) { return static_cast<int16_t>(width * 62 / 100); }

bool make_zoom_frame() {
  return alloc_row_image(&zoom_frame, static_cast<uint16_t>(zoom_snapshot),
                         static_cast<uint16_t>(zoom_height(zoom_snapshot)));
}

void clear_screen_by_lines() {
  for (int16_t y = 0; y <= max_y; ++y) gfx_hline(0, y, static_cast<int16_t>(max_x + 1), 0);
}

// Three passes, each growing the picture from 16 pixels wide to the full width at the pace of the timer
// tick: every frame draws the width reached, so a slow frame skips sizes and a fast one repeats them. A
// frame whose image cannot be allocated is skipped. Each frame covers the one before, as they only grow.
void run_zoom_passes(bool (*make_frame)()) {
  for (int pass = 0; pass < ZOOM_PASSES; ++pass) {
    clear_screen_by_lines();
    zoom_width = ZOOM_START_WIDTH;
    for (;;) {
      const int16_t width = zoom_width;
      if (width > ZOOM_LAST_WIDTH) break;
      zoom_snapshot = width;
      if (!make_frame()) continue;
      gfx_scale_image(&zoom_source, &zoom_frame);
      gfx_put_image(&zoom_frame, static_cast<int16_t>((max_x - width) / 2),
                    static_cast<int16_t>((max_y - zoom_height(width)) / 2), SPAN_COPY);
      free_row_image(&zoom_frame);
    }
  }
  wait_holds(ZOOM_HOLD);
}

}  // namespace

// Leaves the last frame drawn on the screen and the picture's palette in the DAC.
int16_t scene_okuart() {
  load_raw_picture(member_name(MEMBER_OKUART));
  const bool mapped = map_row_image(&zoom_source, PICTURE.width, PICTURE.height, picture_buffer);
  set_dac_block(load_buffer + RAW_PICTURE_PALETTE_OFFSET, 0, PICTURE.colours);
  saved_tick_vector = pc::dos_get_vector(USER_TIMER_TICK);
  pc::dos_set_vector(USER_TIMER_TICK, zoom_tick);
  // Without the picture's row table there is nothing to zoom; the hold still runs.
  if (mapped) {
    run_zoom_passes(make_zoom_frame);
  } else {
    wait_holds(ZOOM_HOLD);
  }
  pc::dos_set_vector(USER_TIMER_TICK, saved_tick_vector);
  free_row_table(&zoom_source);
  return abort_requested;
}

void reset_opening_animation() {
  if (zoom_frame.rows) free_row_image(&zoom_frame);
  if (zoom_source.rows) free_row_table(&zoom_source);
  zoom_width = 0;
  zoom_snapshot = 0;
  saved_tick_vector = nullptr;
}
