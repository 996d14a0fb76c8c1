// SPDX-License-Identifier: CC-BY-SA-4.0
// Map panel: the western coast and its islands, seen from the land.
#version 3.7;
#include "panel.inc"
LandPanel(0.12, 0.45, 80, 22, 6, 55)
