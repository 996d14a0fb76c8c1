// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.700;
#declare Kind = 1;
#declare Label = "FELF";
#include "placeholder.inc"
