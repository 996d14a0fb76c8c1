// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/dialogue_combat_dungeon.h"

#include <cstring>

#include "assets/loaders.h"
#include "assets/member_placements.h"
#include "assets/members.h"
#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "music/song_selection.h"
#include "pc/screen.h"
#include "scenes/framed_windows.h"
#include "scenes/rectangle_blit.h"
#include "scenes/scene_blocks.h"
#include "vga/blitter.h"
#include "vga/dissolve.h"
#include "vga/frame_blocks.h"
#include "vga/palette.h"

namespace {

constexpr int16_t DIALOG_HOLD = 5;
constexpr int16_t FIGHT_HOLD = 10;
constexpr int16_t DUNGEON_HOLD = 5;
constexpr MemberForm DIALOG = SHOW_MEMBERS[MEMBER_DIALOG].form;
constexpr MemberForm FIGHT1 = SHOW_MEMBERS[MEMBER_FIGHT1].form;

// The growing box: 40 steps from the single pixel (160, 100) to x 4 to 316, y 22 to 178.
constexpr int16_t BOX_CENTRE_X = 160;
constexpr int16_t BOX_CENTRE_Y = 100;
constexpr int16_t BOX_GROWTH_X = 4;
constexpr int16_t BOX_GROWTH_Y = 2;

// The figures start wholly left of the screen and move one pixel per retrace.
constexpr int16_t FIGURE_START_X = -60;

void set_box_clip(int16_t k) {
  blit_clip = {
      static_cast<int16_t>(BOX_CENTRE_Y - BOX_GROWTH_Y * k), static_cast<int16_t>(BOX_CENTRE_X - BOX_GROWTH_X * k),
      static_cast<int16_t>(BOX_CENTRE_Y + BOX_GROWTH_Y * k), static_cast<int16_t>(BOX_CENTRE_X + BOX_GROWTH_X * k)};
}

// The whole picture copied onto the screen through a box that grows from the centre; nothing waits or
// reads the keyboard meanwhile. blit_clip is the full screen again afterwards (a run stopped from
// outside in the middle of the box gets it back from reset_show_state).
void open_growing_box() {
  for (int16_t k = 0;; ++k) {
    set_box_clip(k);
    blit_rectangle(screen, picture_buffer, 0, 0, pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT);
    if (BOX_CENTRE_X - BOX_GROWTH_X * (k + 1) == 0) break;
  }
  blit_clip = FULL_BLIT_CLIP;
}

// Figure i walks in on its row until x reaches its end column; each step gives the column it left one
// step before its background back from the capture. Returns false once ESC has been read.
bool walk_figure(int i) {
  const int16_t y = fight2_rows[static_cast<std::size_t>(i)];
  const int16_t end_x = fight2_end_x[static_cast<std::size_t>(i)];
  for (int16_t x = FIGURE_START_X; x < end_x; ++x) {
    // As the original: at x = 0 the column left behind is column 319 of the row above each of the
    // figure's rows, which the capture holds unchanged.
    if (x >= 0) copy_frame_column(screen, work_buffer, int32_t{y} * pc::SCREEN_WIDTH + x - 1, FIGURE_SIZE);
    // As the original: the figure is read as 58 x 58 pixels whatever the size of its frame, and whether
    // or not it could be decoded; the buffer was cleared before, so the rest of it is colour 0.
    blit_rectangle(screen, picture_buffer, x, y, FIGURE_SIZE, FIGURE_SIZE);
    wait_retrace();
    poll_abort();
    if (abort_requested) return false;
  }
  return true;
}

}  // namespace

// The work buffer is cleared once, so the pictures pile up.
int16_t scene_dialog() {
  load_into_slot2(member_name(MEMBER_DIALOG));
  set_dac_block(member_tail(LoadSlot::TWO, palette_bytes(DIALOG)), 0, DIALOG.colours);
  clear_frame(work_buffer);
  show_frames_in_turn(static_cast<int>(dialog_rows.size()), DIALOG_HOLD, [](int16_t n) {
    return FramePosition{0, dialog_rows[static_cast<std::size_t>(n)]};
  });
  end_scene();
  return abort_requested;
}

// The town song is already playing, so the music goes on. The combat picture stays on the screen with
// its palette for scene_fight2.
int16_t scene_fight1() {
  change_song(TOWN_SONG.file_index, TOWN_SONG.song_number);
  load_raw_picture(member_name(MEMBER_FIGHT1));
  set_dac_block(load_buffer + RAW_PICTURE_PALETTE_OFFSET, 0, FIGHT1.colours);
  open_growing_box();
  dissolve_to_screen(picture_buffer);
  wait_holds(FIGHT_HOLD);
  return abort_requested;
}

// Each figure's capture holds the figures that arrived before it, so a later figure walking over an
// earlier one hides it and the column restore brings it back.
int16_t scene_fight2() {
  load_into_slot2(member_name(MEMBER_FIGHT2));
  clear_frame(work_buffer);
  for (int i = 0; i < static_cast<int>(fight2_rows.size()); ++i) {
    std::memset(picture_buffer, 0, FRAME_BYTES);
    decode_slot2_frame(static_cast<int16_t>(i));
    capture_screen();
    if (!walk_figure(i)) break;
  }
  wait_holds(FIGHT_HOLD);
  end_scene();
  return abort_requested;
}

// Unlike scene_stadt it keeps the song; the dungeon stays on the screen for scene_dungpics.
int16_t scene_dung1() {
  show_full_screen_picture(member_name(MEMBER_DUNG1), DUNGEON_HOLD);
  return abort_requested;
}

int16_t scene_dungpics() { return show_framed_windows(member_name(MEMBER_DUNGPICS), dungpics_positions); }
