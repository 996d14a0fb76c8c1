// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.600;
#declare Kind = 1;
#declare Label = "KRIEGER";
#include "placeholder.inc"
