// SPDX-License-Identifier: CC-BY-SA-4.0
// Map panel: the great forest of the south and a town at its edge.
#version 3.7;
#include "panel.inc"
LandPanel(0.615, 0.695, 25, 30, 3.6, 52)
