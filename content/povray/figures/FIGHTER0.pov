// SPDX-License-Identifier: CC-BY-SA-4.0
// Knight: steel plate, a blue surcoat, a kite shield with a white cross and
// a sword, striding to the right.
#version 3.7;
#include "figure.inc"
#include "props.inc"
Fighter_Studio()
Hero_Defaults()
#declare H_Build = 1.3;
#declare H_Stride = 22;
#declare H_Torso = Cloth(<0.15, 0.25, 0.62>);
#declare H_Sleeve = T_Steel;
#declare H_Legs = T_Steel;
#declare H_Boots = T_Steel;
#declare H_RHand = <-0.24, 1.05, -0.2>;
#declare H_RElbow = <-0.3, 1.15, 0.0>;
#declare H_LHand = <0.22, 1.1, -0.15>;
#declare H_LElbow = <0.3, 1.15, 0.0>;
union {
  Hero_Body()
  // great helm
  union {
    cylinder { <0, 1.52, 0.015>, <0, 1.76, 0.015>, 0.118 }
    difference { sphere { <0, 1.76, 0.015>, 0.118 } plane { y, 1.76 } }
    texture { T_Steel }
  }
  box { <-0.08, 1.64, -0.125>, <0.08, 1.655, -0.09> texture { pigment { rgb 0.02 } } }
  cylinder { <0, 1.72, -0.12>, <0, 1.88, 0.0>, 0.012 Cloth(<0.15, 0.25, 0.62>) }
  // pauldrons
  sphere { 0, 1 scale <0.09, 0.07, 0.09> translate <-0.24, 1.40, 0> texture { T_Steel } }
  sphere { 0, 1 scale <0.09, 0.07, 0.09> translate <0.24, 1.40, 0> texture { T_Steel } }
  // surcoat skirt
  cone { <0, 1.0, 0>, 0.15, <0, 0.68, 0>, 0.2 open Cloth(<0.15, 0.25, 0.62>) }
  // kite shield on the left arm
  union {
    prism { linear_sweep linear_spline -0.012, 0.012, 5, <-0.16, 0.1>, <0.16, 0.1>, <0.14, -0.12>, <0, -0.34>, <-0.14, -0.12>
      rotate x * -90 Cloth(<0.15, 0.25, 0.62>) }
    box { <-0.025, -0.3, -0.015>, <0.025, 0.09, -0.012> Matte(<0.92, 0.9, 0.85>) }
    box { <-0.13, -0.05, -0.015>, <0.13, 0.0, -0.012> Matte(<0.92, 0.9, 0.85>) }
    rotate y * 15
    translate H_LHand + <0.06, 0.1, -0.04>
  }
  // sword held forward
  union { Sword(0.62, T_Steel) rotate x * -70 translate H_RHand }
  rotate y * -45
}
