// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.733;
#declare Kind = 1;
#declare Label = "WELF";
#include "placeholder.inc"
