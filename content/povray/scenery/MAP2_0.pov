// SPDX-License-Identifier: CC-BY-SA-4.0
// Map panel: the snow peaks of the mountain spine, seen from the south.
#version 3.7;
#include "panel.inc"
LandPanel(0.42, 0.45, 10, 34, 11, 50)
