// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed sequence of scenes that one pass of the show runs.
#include <cstdint>

inline constexpr int SCENE_STEPS = 33;

// Runs the steps from first_step (1 to SCENE_STEPS) on, in order, and stops after the first one that
// returns nonzero; returns that value, or 0 when every step ran. Each step is announced as it starts and
// ends.
int16_t run_pass(int first_step = 1);

// For step 1 to SCENE_STEPS: the scene procedure it calls, as the sequence calls it ("scene_umsetz",
// "scene_ldung 3"), and what it shows, in a viewer's words ("the hero portraits").
const char* scene_call_name(int step);
const char* scene_description(int step);
