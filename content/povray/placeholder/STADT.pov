// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.067;
#declare Kind = 0;
#declare Label = "STADT";
#include "placeholder.inc"
