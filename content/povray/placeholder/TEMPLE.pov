#declare Hue = 0.167;
#declare Kind = 0;
#declare Label = "TEMPLE";
#include "placeholder.inc"
