// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.167;
#declare Kind = 0;
#declare Label = "TEMPLE";
#include "placeholder.inc"
