// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.233;
#declare Kind = 0;
#declare Label = "DUNG1";
#include "placeholder.inc"
