#declare Hue = 0.667;
#declare Kind = 1;
#declare Label = "THORWAL";
#include "placeholder.inc"
