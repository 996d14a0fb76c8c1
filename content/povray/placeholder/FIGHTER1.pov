#declare Hue = 0.900;
#declare Kind = 1;
#declare Label = "FIGHTER1";
#include "placeholder.inc"
