// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.967;
#declare Kind = 1;
#declare Label = "FIGHTER3";
#include "placeholder.inc"
