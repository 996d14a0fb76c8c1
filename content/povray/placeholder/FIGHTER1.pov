// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.900;
#declare Kind = 1;
#declare Label = "FIGHTER1";
#include "placeholder.inc"
