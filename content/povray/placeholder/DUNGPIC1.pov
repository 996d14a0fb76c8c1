#declare Hue = 0.300;
#declare Kind = 0;
#declare Label = "DUNGPIC1";
#include "placeholder.inc"
