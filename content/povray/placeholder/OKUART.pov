// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.000;
#declare Kind = 0;
#declare Label = "OKUART";
#include "placeholder.inc"
