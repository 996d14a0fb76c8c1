// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.033;
#declare Kind = 0;
#declare Label = "MAP1";
#include "placeholder.inc"
