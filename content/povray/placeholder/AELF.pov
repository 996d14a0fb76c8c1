// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.767;
#declare Kind = 1;
#declare Label = "AELF";
#include "placeholder.inc"
