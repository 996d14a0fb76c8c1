#declare Hue = 0.433;
#declare Kind = 1;
#declare Label = "HEXE";
#include "placeholder.inc"
