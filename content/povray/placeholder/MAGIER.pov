#declare Hue = 0.800;
#declare Kind = 1;
#declare Label = "MAGIER";
#include "placeholder.inc"
