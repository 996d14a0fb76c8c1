#declare Hue = 0.067;
#declare Kind = 0;
#declare Label = "STADT";
#include "placeholder.inc"
