// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.467;
#declare Kind = 1;
#declare Label = "DRUIDE";
#include "placeholder.inc"
