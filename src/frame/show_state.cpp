#include "frame/show_state.h"

#include "assets/store_reset.h"
#include "frame/pacing.h"
#include "music/player_reset.h"
#include "scenes/scene_reset.h"
#include "vga/graphics_reset.h"

void reset_show_state() {
  reset_asset_store();
  reset_vga_graphics();
  reset_player();
  reset_scenes();
  abort_requested = 0;
}
