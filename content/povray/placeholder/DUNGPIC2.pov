// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.333;
#declare Kind = 0;
#declare Label = "DUNGPIC2";
#include "placeholder.inc"
