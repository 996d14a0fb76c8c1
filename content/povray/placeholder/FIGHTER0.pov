// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.867;
#declare Kind = 1;
#declare Label = "FIGHTER0";
#include "placeholder.inc"
