// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.300;
#declare Kind = 0;
#declare Label = "DUNGPIC1";
#include "placeholder.inc"
