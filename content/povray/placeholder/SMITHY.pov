// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.133;
#declare Kind = 0;
#declare Label = "SMITHY";
#include "placeholder.inc"
