#declare Hue = 0.700;
#declare Kind = 1;
#declare Label = "FELF";
#include "placeholder.inc"
