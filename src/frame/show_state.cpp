// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/show_state.h"

#include "assets/store_reset.h"
#include "frame/pacing.h"
#include "music/player_reset.h"
#include "scenes/scene_reset.h"
#include "vga/graphics_reset.h"

void reset_show_state() {
  // The scenes first: what they hold of the layers below (the opening animation's row images) goes back
  // before those layers are put back.
  reset_scenes();
  reset_asset_store();
  reset_vga_graphics();
  reset_player();
  abort_requested = 0;
}
