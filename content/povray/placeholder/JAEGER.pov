// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.500;
#declare Kind = 1;
#declare Label = "JAEGER";
#include "placeholder.inc"
