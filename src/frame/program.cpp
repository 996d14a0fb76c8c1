// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/program.h"

#include "assets/working_buffers.h"
#include "frame/pacing.h"
#include "frame/scene_sequence.h"
#include "frame/show_state.h"
#include "music/music_timer.h"
#include "music/song_selection.h"
#include "pc/services.h"
#include "vga/display_modes.h"
#include "vga/palette.h"
#include "vga/video_bios.h"

namespace {

constexpr RgbTriple WHITE{63, 63, 63};
constexpr uint8_t WHITE_INDEX = 255;

void set_up_display() {
  save_video_mode();
  gfx_set_mode(MODE_VGA_320X200);
  set_dac_colour(&WHITE, WHITE_INDEX);
}

// Music first, then the timer, then the display: the chip falls silent before its timer is taken away,
// and the timer is back before the display leaves mode 13h. The music steps are noted for the recorder
// (the video BIOS notes its own), so that the order can be checked from outside.
void shut_down() {
  pc::record("stop_music");
  stop_music();
  pc::record("restore_timer");
  restore_timer();
  restore_video_mode();
}

}  // namespace

ShowEnd show_main(int32_t pass_limit, int first_step) {
  // Every global of the show starts as the program loader would leave it, even after an earlier run.
  reset_show_state();
  // Everything after the start-up relies on the buffers, so a failed creation stops before the display
  // is touched.
  if (!create_working_buffers()) return ShowEnd::NO_WORKING_BUFFERS;
  set_up_display();
  for (int32_t pass = 1;; ++pass) {
    pc::announce(pc::ShowEventKind::PASS_START, pass);
    pc::record("change_song", {TITLE_SONG.file_index, TITLE_SONG.song_number});
    change_song(TITLE_SONG.file_index, TITLE_SONG.song_number);
    run_pass(pass == 1 ? first_step : 1);
    // The flag decides, not the step count: ESC read in the last step still ends the show.
    if (abort_requested != 0 || pass == pass_limit) break;
  }
  shut_down();
  return ShowEnd::SHUT_DOWN;
}
