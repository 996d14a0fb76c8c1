#declare Hue = 0.100;
#declare Kind = 0;
#declare Label = "TAVERN";
#include "placeholder.inc"
