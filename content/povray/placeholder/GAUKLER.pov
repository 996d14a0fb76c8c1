#declare Hue = 0.533;
#declare Kind = 1;
#declare Label = "GAUKLER";
#include "placeholder.inc"
