// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/cards_map_town.h"

#include <cstring>

#include "assets/loaders.h"
#include "assets/member_placements.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "music/song_selection.h"
#include "scenes/framed_windows.h"
#include "scenes/rectangle_blit.h"
#include "scenes/scene_blocks.h"
#include "vga/blitter.h"
#include "vga/dissolve.h"
#include "vga/palette.h"

namespace {

constexpr int16_t CARD_HOLD = 10;
constexpr int16_t MAP_HOLD = 10;
constexpr int16_t OVERLAY_HOLD = 5;
constexpr int16_t TOWN_HOLD = 5;

// Every colour of a card is a target of the fade.
constexpr uint16_t CARD_PALETTE_BYTES = palette_bytes(SHOW_MEMBERS[MEMBER_LDUNG].form);
static_assert(CARD_PALETTE_BYTES <= sizeof fade_target);

// As the original: rectangle row r of width w - 31 + s starts r * (31 - s) bytes before row r of the card,
// because the source is read as rows of the rectangle's own width: the card is drawn sheared until s = 31. A card
// narrower than 32 pixels, or one that could not be decoded (size 0), gets no rectangle until its width is
// positive. The card straightens one step a retrace while its colours fade in. The rectangle is placed at the centring
// values from the screen's start, which for a card that fits gives the pixels of a blit at screen + centre_offset, and
// cuts a larger card to the screen. Nothing decodes during the fade, so the card's size is the frame size throughout.
// Sounder than the original: a card that could not be decoded has size 0 and draws nothing, where the original draws
// the cleared picture_buffer, sheared, at the size of the frame decoded before.
void draw_sheared_card(int16_t s) {
  const Centring at = centring(frame_width, frame_height);
  blit_rectangle(screen, picture_buffer, at.x, at.y, static_cast<int16_t>(frame_width - FADE_RETRACES + 1 + s),
                 frame_height);
}

}  // namespace

// The whole DAC is black at the start; only entries 0 to 31 are faded, so only those colours of a card
// are ever seen.
int16_t scene_ldung(int16_t card) {
  std::memset(fade_palette, 0, sizeof fade_palette);
  set_dac_block(fade_palette, 0, 256);
  load_into_slot2(member_name(MEMBER_LDUNG));
  std::memcpy(fade_target, member_tail(LoadSlot::TWO, CARD_PALETTE_BYTES), CARD_PALETTE_BYTES);
  std::memset(picture_buffer, 0, FRAME_BYTES);
  decode_slot2_frame(card);
  fade_palette_in(fade_target, draw_sheared_card);
  wait_holds(CARD_HOLD);
  fade_palette_out(fade_target);
  end_scene();
  return abort_requested;
}

// The map stays on the screen with its palette for scene_map2.
int16_t scene_map1() {
  show_full_screen_picture(member_name(MEMBER_MAP1), MAP_HOLD);
  return abort_requested;
}

// The work buffer is never cleared, so each overlay is added to the map and to the overlays before it.
int16_t scene_map2() {
  load_into_slot2(member_name(MEMBER_MAP2));
  capture_screen();
  show_frames_in_turn(static_cast<int>(map2_positions.size()), OVERLAY_HOLD,
                      [](int16_t n) { return map2_positions[static_cast<std::size_t>(n)]; });
  end_scene();
  return abort_requested;
}

// The town song plays on through the rest of the pass; the town stays on the screen for scene_stadt2.
int16_t scene_stadt() {
  change_song(TOWN_SONG.file_index, TOWN_SONG.song_number);
  show_full_screen_picture(member_name(MEMBER_STADT), TOWN_HOLD);
  return abort_requested;
}

int16_t scene_stadt2() { return show_framed_windows(member_name(MEMBER_STADT2), stadt2_positions); }
