// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/slogans_pages.h"

#include <cstring>

#include "assets/loaders.h"
#include "assets/member_placements.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "scenes/rectangle_blit.h"
#include "scenes/scene_blocks.h"
#include "vga/blitter.h"
#include "vga/dissolve.h"
#include "vga/frame_blocks.h"
#include "vga/palette.h"

namespace {

constexpr RgbTriple SLOGAN_RED{63, 0, 0};
constexpr uint8_t SLOGAN_COLOUR = 254;
constexpr RgbTriple LIEFER2_GREEN{0, 63, 0};
constexpr uint8_t LIEFER2_GREEN_COLOUR = 2;

// Even heroes use DAC entries 32 to 63, odd heroes 0 to 31, so that the portrait still on the screen
// keeps its colours while the next one's palette is loaded.
constexpr uint8_t EVEN_HERO_SHIFT = 32;
static_assert(EVEN_HERO_SHIFT >= PORTRAIT_COLOURS, "an even hero's colours would overlap an odd hero's");
constexpr int16_t HERO_HOLD = 5;
constexpr int16_t PAGE_HOLD = 10;
constexpr MemberForm ORDER2 = SHOW_MEMBERS[MEMBER_ORDER2].form;

// The sliding window: the portrait with a band of colour 0 on its trailing side, which paints over the
// columns the window has just left.
constexpr int16_t BAND_WIDTH = 20;
constexpr int16_t WINDOW_WIDTH = PORTRAIT_WIDTH + BAND_WIDTH;  // 148
constexpr int16_t SLIDE_TOP = 7;
constexpr int16_t SLIDE_STEP = 20;
constexpr int16_t EVEN_FIRST_X = -128;  // only the portrait's last 20 columns are on the screen
constexpr int16_t EVEN_STOP_X = 180;    // the last position is 172: portrait on columns 192 to 319
constexpr int16_t ODD_FIRST_X = 448;    // seven positions wholly beyond the right edge
constexpr int16_t ODD_STOP_X = 0;       // the last position is 8: portrait on columns 8 to 135

// Unpacks hero i's portrait into slot 1.
// Sounder than the original: a portrait that unpacks to fewer bytes than a whole one (or is refused) is
// used as far as it goes and the rest is colour 0, where the original shows whatever an earlier member
// left in the load buffer.
void load_portrait(int hero) {
  uint32_t unpacked = load_packed_asset(member_name(portrait_member(hero)));
  if (unpacked < PORTRAIT_BYTES) std::memset(load_buffer + unpacked, 0, PORTRAIT_BYTES - unpacked);
  if (hero % 2 != 0) return;
  for (uint32_t i = 0; i < PORTRAIT_PIXELS; ++i)
    if (load_buffer[i] != 0) load_buffer[i] = static_cast<uint8_t>(load_buffer[i] + EVEN_HERO_SHIFT);
}

// Puts the portrait into the work buffer between two bands of colour 0 (columns 0 to 19 and 148 to 167).
void compose_window() {
  clear_frame(work_buffer);
  blit_rectangle(work_buffer, load_buffer, BAND_WIDTH, 0, PORTRAIT_WIDTH, PORTRAIT_HEIGHT);
}

// One position per retrace: an even hero enters from the left (band first), an odd one from the right.
void slide_window(bool even) {
  blit_params.dst = screen;
  blit_params.src = even ? work_buffer : work_buffer + BAND_WIDTH;
  blit_params.src_x0 = 0;
  blit_params.src_y0 = 0;
  blit_params.src_x1 = WINDOW_WIDTH - 1;
  blit_params.src_y1 = PORTRAIT_HEIGHT - 1;
  blit_params.dst_y0 = SLIDE_TOP;
  blit_params.dst_y1 = SLIDE_TOP + PORTRAIT_HEIGHT - 1;
  auto place = [](int16_t x) {
    blit_params.dst_x0 = x;
    blit_params.dst_x1 = static_cast<int16_t>(x + WINDOW_WIDTH - 1);
    blit(BLIT_WINDOW);
    wait_retrace();
  };
  if (even) {
    for (int16_t x = EVEN_FIRST_X; x < EVEN_STOP_X; x += SLIDE_STEP) place(x);
  } else {
    for (int16_t x = ODD_FIRST_X; x > ODD_STOP_X; x -= SLIDE_STEP) place(x);
  }
}

// The slogan beside the portrait, dissolved into the captured screen: only its rectangle changes.
// Sounder than the original: the slogan is decoded by decode_slot2_frame into the shared frame_width and
// frame_height, where the original fills a request of its own with size variables of its own. So the
// slogan is held to the bytes that slot 2 holds and, when refused, draws nothing, as every other frame
// does. The shared size is then the last slogan's; every later scene decodes before it reads it.
void show_slogan(int hero, bool even) {
  capture_screen();
  if (decode_slot2_frame(static_cast<int16_t>(hero))) {
    blit_decoded_frame_at(work_buffer, even ? EVEN_SLOGAN_X : ODD_SLOGAN_X, SLOGAN_Y);
  }
  dissolve_to_screen(work_buffer);
}

}  // namespace

int16_t scene_slogans() {
  load_into_slot2(member_name(MEMBER_SLOGANS));
  set_dac_colour(&SLOGAN_RED, SLOGAN_COLOUR);
  for (int hero = 0; hero < HEROES; ++hero) {
    const bool even = hero % 2 == 0;
    load_portrait(hero);
    compose_window();
    set_dac_block(load_buffer + PORTRAIT_PALETTE_AT, even ? EVEN_HERO_SHIFT : 0, PORTRAIT_COLOURS);
    slide_window(even);
    show_slogan(hero, even);
    wait_holds(HERO_HOLD);
    if (abort_requested) break;
  }
  end_scene();
  return abort_requested;
}

int16_t scene_mehr() {
  show_centred_picture(member_name(MEMBER_MEHR), LoadSlot::ONE, 0, SHOW_MEMBERS[MEMBER_MEHR].form.colours, PAGE_HOLD);
  end_scene();
  return abort_requested;
}

int16_t scene_liefer2_first() {
  show_centred_picture(member_name(MEMBER_LIEFER2), LoadSlot::TWO, 0, SHOW_MEMBERS[MEMBER_LIEFER2].form.colours,
                       PAGE_HOLD);
  end_scene();
  return abort_requested;
}

// As the original: no palette from the file; the page shows in the colours the title line left, with
// colour 2 green.
int16_t scene_liefer2_second() {
  set_dac_colour(&LIEFER2_GREEN, LIEFER2_GREEN_COLOUR);
  load_into_slot2(member_name(MEMBER_LIEFER2));
  const bool decoded = decode_slot2_frame(1);
  clear_frame(work_buffer);
  if (decoded) blit_centred_frame(work_buffer);
  dissolve_to_screen(work_buffer);
  wait_holds(PAGE_HOLD);
  end_scene();
  return abort_requested;
}

// The pages replace one another: the old page's pixels outside the new one dissolve to colour 0.
int16_t scene_order2() {
  load_into_slot2(member_name(MEMBER_ORDER2));
  set_dac_block(member_tail(LoadSlot::TWO, palette_bytes(ORDER2)), 0, ORDER2.colours);
  show_frames_in_turn(
      ORDER_PAGES, PAGE_HOLD, [](int16_t) { return centring(frame_width, frame_height); },
      [](int16_t) {
        std::memset(picture_buffer, 0, FRAME_BYTES);
        clear_frame(work_buffer);
      });
  end_scene();
  return abort_requested;
}
