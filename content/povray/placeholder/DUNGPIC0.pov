#declare Hue = 0.267;
#declare Kind = 0;
#declare Label = "DUNGPIC0";
#include "placeholder.inc"
