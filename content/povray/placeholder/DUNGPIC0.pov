// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.267;
#declare Kind = 0;
#declare Label = "DUNGPIC0";
#include "placeholder.inc"
