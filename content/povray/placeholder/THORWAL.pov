// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.667;
#declare Kind = 1;
#declare Label = "THORWAL";
#include "placeholder.inc"
