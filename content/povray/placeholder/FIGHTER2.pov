// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.933;
#declare Kind = 1;
#declare Label = "FIGHTER2";
#include "placeholder.inc"
