// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/scene_sequence.h"

#include "pc/services.h"
#include "scenes/cards_map_town.h"
#include "scenes/dialogue_combat_dungeon.h"
#include "scenes/million_face.h"
#include "scenes/opening_animation.h"
#include "scenes/publisher_logo_title.h"
#include "scenes/slogans_pages.h"

namespace {

// Runs one pass of the show as a walk down a fixed table. run_pass calls the entries in order
// through their function pointers, notes each step for the recorder and announces its start and
// end; a nonzero result from a scene cuts the pass short. The two lookups at the end read the same
// table through scene_step. Steps count from 1 and the table from 0, hence the "- 1" at each
// access.
struct SceneStep {
  // A plain function pointer: scenes that need an argument are wrapped in lambdas without
  // captures, which convert to it.
  int16_t (*run)();
  // Written by hand beside run; nothing checks that the two agree, so change them together.
  const char* call_name;
  const char* description;
};

// The logo and the title line come back four times, always as a pair; the title cards come in the
// order 3, 1, 4, 2, 0, each opening the section it names.
constexpr SceneStep SCENE_SEQUENCE[SCENE_STEPS] = {
    {scene_kalborn_open, "scene_kalborn_open", "the publisher's pages and the logo"},
    {scene_okuart, "scene_okuart", "the opening animation"},
    {scene_umsetz, "scene_umsetz", "the first page"},
    {scene_qor_logo, "scene_qor_logo", "the logo"},
    {scene_titel, "scene_titel", "the logo and the title"},
    {scene_million, "scene_million", "a page faded in and out"},
    {scene_face, "scene_face", "the face"},
    {scene_slogans, "scene_slogans", "the hero portraits"},
    {scene_mehr, "scene_mehr", "a page"},
    {scene_liefer2_first, "scene_liefer2_first", "a page"},
    {scene_qor_logo, "scene_qor_logo", "the logo"},
    {scene_titel, "scene_titel", "the logo and the title"},
    {scene_liefer2_second, "scene_liefer2_second", "a page"},
    {[] { return scene_ldung(3); }, "scene_ldung 3", "the map's title card"},
    {scene_map1, "scene_map1", "the map"},
    {scene_map2, "scene_map2", "the map with its overlays"},
    {[] { return scene_ldung(1); }, "scene_ldung 1", "the town's title card"},
    {scene_stadt, "scene_stadt", "the town"},
    {scene_stadt2, "scene_stadt2", "the town's windows"},
    {[] { return scene_ldung(4); }, "scene_ldung 4", "the dialogue's title card"},
    {scene_dialog, "scene_dialog", "the dialogue pictures"},
    {[] { return scene_ldung(2); }, "scene_ldung 2", "the combat's title card"},
    {scene_fight1, "scene_fight1", "the combat screen"},
    {scene_fight2, "scene_fight2", "the fighters walking in"},
    {[] { return scene_ldung(0); }, "scene_ldung 0", "the dungeon's title card"},
    {scene_dung1, "scene_dung1", "the dungeon"},
    {scene_dungpics, "scene_dungpics", "the dungeon's windows"},
    {scene_order2, "scene_order2", "the order pages"},
    {scene_qor_logo, "scene_qor_logo", "the logo"},
    {scene_titel, "scene_titel", "the logo and the title"},
    {scene_kalborn_close, "scene_kalborn_close", "the publisher's pages"},
    {scene_qor_logo, "scene_qor_logo", "the logo"},
    {scene_titel, "scene_titel", "the logo and the title"},
};

// A step out of range gets the first entry: 0 and 34 both read index 0, while 33 reads index 32,
// the last.
const SceneStep& scene_step(int step) {
  if (step < 1 || step > SCENE_STEPS) step = 1;
  return SCENE_SEQUENCE[step - 1];
}

}  // namespace

int16_t run_pass(int first_step) {
  // Without this, 0 would index before the table and 34 would run no scene yet return 0 like a
  // full pass.
  if (first_step < 1 || first_step > SCENE_STEPS) first_step = 1;
  for (int step = first_step; step <= SCENE_STEPS; ++step) {
    pc::record("scene_step", {step});
    pc::announce(pc::ShowEventKind::SCENE_START, step);
    int16_t result = SCENE_SEQUENCE[step - 1].run();
    pc::announce(pc::ShowEventKind::SCENE_END, step, result);
    // Tested after SCENE_END is announced, so the scene that stops the pass still has its end
    // reported.
    if (result != 0) return result;
  }
  return 0;
}

const char* scene_call_name(int step) { return scene_step(step).call_name; }
const char* scene_description(int step) { return scene_step(step).description; }
