// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.833;
#declare Kind = 1;
#declare Label = "FACE";
#include "placeholder.inc"
