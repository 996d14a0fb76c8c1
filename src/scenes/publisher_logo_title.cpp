// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/publisher_logo_title.h"

#include "assets/loaders.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "pc/screen.h"
#include "scenes/scene_blocks.h"
#include "vga/blitter.h"
#include "vga/dissolve.h"
#include "vga/frame_blocks.h"
#include "vga/palette.h"
#include "vga/wave_reveal.h"

namespace {

constexpr int16_t PAGE_HOLD = 10;
constexpr int16_t LOGO_HOLD = 3;
constexpr MemberForm PUBLISHER = SHOW_MEMBERS[MEMBER_KALBORN].form;
constexpr MemberForm UMSETZ = SHOW_MEMBERS[MEMBER_UMSETZ].form;
constexpr MemberForm TITLE = SHOW_MEMBERS[MEMBER_TITEL].form;

// The unpacked logo: its pixels, 2 bytes, its palette.
constexpr MemberForm LOGO = SHOW_MEMBERS[MEMBER_QOR_LOGO].form;
constexpr uint32_t LOGO_PALETTE_OFFSET = picture_palette_offset(LOGO);
constexpr int16_t LOGO_TOP_ROW = 10;
// The title line's room is the bottom rows of the screen.
constexpr int16_t TITLE_TOP_ROW = pc::SCREEN_HEIGHT - SHOW_MEMBERS[MEMBER_TITEL].frames.room_height;  // 152

void set_publisher_palette() {
  set_dac_block(member_tail(LoadSlot::TWO, palette_bytes(PUBLISHER)), 0, PUBLISHER.colours);
}

// Frame n of the publisher pages composed centred in work_buffer (cleared before by the caller) and
// dissolved in.
void dissolve_in_page(int16_t n) {
  if (decode_slot2_frame(n)) blit_centred_frame(work_buffer);
  dissolve_to_screen(work_buffer);
  wait_holds(PAGE_HOLD);
}

// Frame n of the publisher pages shown at once: the screen is cleared and the page blitted onto it.
void cut_in_page(int16_t n) {
  const bool decoded = decode_slot2_frame(n);
  clear_frame(screen);
  if (decoded) blit_centred_frame(screen);
  wait_holds(PAGE_HOLD);
}

}  // namespace

int16_t scene_kalborn_open() {
  load_into_slot2(member_name(MEMBER_KALBORN));
  set_publisher_palette();
  clear_frame(work_buffer);
  dissolve_in_page(1);
  cut_in_page(2);
  end_scene();
  scene_qor_logo();
  return abort_requested;
}

int16_t scene_kalborn_close() {
  load_into_slot2(member_name(MEMBER_KALBORN));
  set_publisher_palette();
  cut_in_page(0);
  clear_frame(work_buffer);
  dissolve_in_page(1);
  end_scene();
  return abort_requested;
}

int16_t scene_umsetz() {
  show_centred_picture(member_name(MEMBER_UMSETZ), LoadSlot::ONE, 0, UMSETZ.colours, PAGE_HOLD);
  end_scene();
  return abort_requested;
}

// Leaves the logo on the screen and its palette in the DAC for the title line.
int16_t scene_qor_logo() {
  load_packed_asset(member_name(MEMBER_QOR_LOGO));
  set_dac_block(load_buffer + LOGO_PALETTE_OFFSET, 0, LOGO.colours);
  clear_frame(work_buffer);
  blit_params.dst = work_buffer + LOGO_TOP_ROW * pc::SCREEN_WIDTH;
  blit_params.src = load_buffer;
  blit_params.dst_x0 = 0;
  blit_params.dst_y0 = 0;
  blit_params.dst_x1 = LOGO.width - 1;
  blit_params.dst_y1 = LOGO.height - 1;
  blit_within(BLIT_COPY, work_buffer);
  wave_reveal(work_buffer);
  wait_holds(LOGO_HOLD);
  return abort_requested;
}

// Lays the title line in under the logo that the screen shows: only the title's rectangle differs from
// the capture, so the dissolve brings in the title alone. Leaves both on the screen.
int16_t scene_titel() {
  capture_screen();
  load_into_slot1(member_name(MEMBER_TITEL));
  if (decode_slot1_frame(0)) {
    blit_decoded_frame_at(work_buffer, static_cast<int16_t>((pc::SCREEN_WIDTH - frame_width) / 2), TITLE_TOP_ROW);
  }
  set_dac_block(member_tail(LoadSlot::ONE, palette_bytes(TITLE)), 0, TITLE.colours);
  dissolve_to_screen(work_buffer);
  wait_holds(LOGO_HOLD);
  return abort_requested;
}
