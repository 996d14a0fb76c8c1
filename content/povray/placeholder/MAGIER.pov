// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.800;
#declare Kind = 1;
#declare Label = "MAGIER";
#include "placeholder.inc"
