#declare Hue = 0.467;
#declare Kind = 1;
#declare Label = "DRUIDE";
#include "placeholder.inc"
