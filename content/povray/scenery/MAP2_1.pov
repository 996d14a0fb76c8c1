// SPDX-License-Identifier: CC-BY-SA-4.0
// Map panel: the royal town on the northern coast, seen from the sea.
#version 3.7;
#include "panel.inc"
LandPanel(0.70, 0.30, 200, 26, 2.6, 50)
