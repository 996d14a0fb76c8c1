// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.367;
#declare Kind = 2;
#declare Label = "QOR";
#include "placeholder.inc"
