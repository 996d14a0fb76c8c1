#pragma once
// The fixed sequence of scenes that one pass of the show runs.
#include <cstdint>

inline constexpr int SCENE_STEPS = 33;

// Runs the steps in order and stops after the first one that returns nonzero; returns that value, or 0
// when every step ran.
int16_t run_pass();
