// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_blocks.h"

#include <cstring>

#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "pc/screen.h"
#include "scenes/rectangle_blit.h"
#include "vga/display_modes.h"
#include "vga/dissolve.h"
#include "vga/frame_blocks.h"
#include "vga/palette_fade.h"

// Gives the scenes their common steps over one set of shared buffers: a file is loaded into a
// slot, a frame of it is decoded into picture_buffer and composed in work_buffer, and the result
// is dissolved onto the screen once its colours are set. The frame blits take their size from
// frame_width and frame_height, so a decode has to come before them. A fade leaves fade_palette at
// the colours it reached, and the next fade starts from there unless a scene refills it.
RgbTriple fade_palette[FADE_PALETTE_ENTRIES] = {};
RgbTriple fade_target[FADE_TARGET_ENTRIES] = {};

namespace {

bool decode_frame(LoadSlot slot, int16_t n) {
  return slot == LoadSlot::ONE ? decode_slot1_frame(n) : decode_slot2_frame(n);
}

uint16_t load_into(LoadSlot slot, const char* file) {
  return slot == LoadSlot::ONE ? load_into_slot1(file) : load_into_slot2(file);
}

}  // namespace

Centring centring(int16_t width, int16_t height) {
  // Signed 16-bit halvings, truncating toward zero.
  return Centring{static_cast<int16_t>((pc::SCREEN_WIDTH - width) / 2),
                  static_cast<int16_t>((pc::SCREEN_HEIGHT - height) / 2)};
}

// A 211 x 138 frame has its corner at (54, 31), which gives 31 * 320 + 54 = 9974.
int32_t centre_offset(int16_t width, int16_t height) {
  const Centring c = centring(width, height);
  return int32_t{c.y} * pc::SCREEN_WIDTH + c.x;
}

// Sounder than the original: a frame that could not be decoded (size 0) is not blitted at all; the
// scenes that compose a frame also test the decode's result before they call this. The original blits
// whatever size and pixels the last decode left.
void blit_decoded_frame_at(uint8_t* frame, int16_t x, int16_t y) {
  blit_rectangle(frame, picture_buffer, x, y, frame_width, frame_height);
}

void blit_centred_frame(uint8_t* frame) {
  const Centring c = centring(frame_width, frame_height);
  blit_decoded_frame_at(frame, c.x, c.y);
}

void show_centred_picture(const char* file, LoadSlot slot, int16_t frame, uint16_t colours, int16_t hold) {
  load_into(slot, file);
  const bool decoded = decode_frame(slot, frame);
  // After a failed decode work_buffer stays cleared, so the dissolve brings in an empty page and
  // the hold still runs.
  clear_frame(work_buffer);
  if (decoded) blit_centred_frame(work_buffer);
  set_dac_block(member_tail(slot, static_cast<uint16_t>(colours * 3)), 0, colours);
  dissolve_to_screen(work_buffer);
  wait_holds(hold);
}

void show_full_screen_picture(const char* file, int16_t hold) {
  load_raw_picture(file);
  set_dac_block(load_buffer + RAW_PICTURE_PALETTE_OFFSET, 0, FULL_SCREEN.colours);
  dissolve_to_screen(picture_buffer);
  wait_holds(hold);
}

void fade_palette_in(const uint8_t* target, FadeStepHook before_step) {
  // Two steps in each of the 32 retraces make 64, enough for the widest gap between 6-bit
  // components, 63, at one unit a step.
  for (int16_t i = 0; i < FADE_RETRACES; ++i) {
    if (before_step != nullptr) before_step(i);
    palette_step(fade_palette, target);
    palette_step(fade_palette, target);
    set_dac_block(fade_palette, 0, FADE_TARGET_ENTRIES);
    wait_retrace();
  }
}

void fade_palette_in(const RgbTriple* target, FadeStepHook before_step) {
  fade_palette_in(reinterpret_cast<const uint8_t*>(target), before_step);
}

void fade_palette_out(uint8_t* target) {
  // The caller's target colours are lost here; fading in again needs them loaded or copied afresh.
  std::memset(target, 0, FADE_TARGET_ENTRIES * 3);
  fade_palette_in(target);
}

void fade_palette_out(RgbTriple* target) { fade_palette_out(reinterpret_cast<uint8_t*>(target)); }

void capture_screen() { copy_frame(work_buffer, screen); }

void end_scene() { gfx_set_mode(MODE_VGA_320X200); }
