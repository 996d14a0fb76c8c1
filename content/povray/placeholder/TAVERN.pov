// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.100;
#declare Kind = 0;
#declare Label = "TAVERN";
#include "placeholder.inc"
