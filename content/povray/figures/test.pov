#version 3.7;
#include "figure.inc"
Studio(1, 1.37, 1.18)
Hero_Defaults()
#declare H_Torso = Cloth(<0.55, 0.15, 0.12>);
#declare H_Sleeve = H_Torso;
union { Hero_Body() rotate y * 30 }
