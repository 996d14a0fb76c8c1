#include "frame/scene_sequence.h"

#include "pc/services.h"
#include "scenes/cards_map_town.h"
#include "scenes/dialogue_combat_dungeon.h"
#include "scenes/million_face.h"
#include "scenes/opening_animation.h"
#include "scenes/publisher_logo_title.h"
#include "scenes/slogans_pages.h"

namespace {

using SceneStep = int16_t (*)();

// The logo and the title line come back four times, always as a pair; the title cards come in the
// order 3, 1, 4, 2, 0.
constexpr SceneStep SCENE_SEQUENCE[SCENE_STEPS] = {
    scene_kalborn_open,
    scene_okuart,
    scene_umsetz,
    scene_qor_logo,
    scene_titel,
    scene_million,
    scene_face,
    scene_slogans,
    scene_mehr,
    scene_liefer2_first,
    scene_qor_logo,
    scene_titel,
    scene_liefer2_second,
    [] { return scene_ldung(3); },
    scene_map1,
    scene_map2,
    [] { return scene_ldung(1); },
    scene_stadt,
    scene_stadt2,
    [] { return scene_ldung(4); },
    scene_dialog,
    [] { return scene_ldung(2); },
    scene_fight1,
    scene_fight2,
    [] { return scene_ldung(0); },
    scene_dung1,
    scene_dungpics,
    scene_order2,
    scene_qor_logo,
    scene_titel,
    scene_kalborn_close,
    scene_qor_logo,
    scene_titel,
};

}  // namespace

int16_t run_pass() {
  for (int step = 0; step < SCENE_STEPS; ++step) {
    pc::record("scene_step", {step + 1});
    int16_t result = SCENE_SEQUENCE[step]();
    if (result != 0) return result;
  }
  return 0;
}
