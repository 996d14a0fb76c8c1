// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.400;
#declare Kind = 1;
#declare Label = "EMBLEM";
#include "placeholder.inc"
