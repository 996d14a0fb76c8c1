#declare Hue = 0.333;
#declare Kind = 0;
#declare Label = "DUNGPIC2";
#include "placeholder.inc"
