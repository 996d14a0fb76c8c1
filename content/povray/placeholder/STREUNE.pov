// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.567;
#declare Kind = 1;
#declare Label = "STREUNE";
#include "placeholder.inc"
