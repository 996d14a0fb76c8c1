// SPDX-License-Identifier: CC-BY-SA-4.0
#declare Hue = 0.633;
#declare Kind = 1;
#declare Label = "ZWERG";
#include "placeholder.inc"
