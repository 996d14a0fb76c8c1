// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.433;
#declare Kind = 1;
#declare Label = "HEXE";
#include "placeholder.inc"
