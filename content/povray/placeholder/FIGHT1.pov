// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.200;
#declare Kind = 0;
#declare Label = "FIGHT1";
#include "placeholder.inc"
