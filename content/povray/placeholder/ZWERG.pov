#declare Hue = 0.633;
#declare Kind = 1;
#declare Label = "ZWERG";
#include "placeholder.inc"
