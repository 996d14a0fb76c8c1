// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.533;
#declare Kind = 1;
#declare Label = "GAUKLER";
#include "placeholder.inc"
