// SPDX-License-Identifier: CC-BY-SA-4.0
// Druid: old, hooded in moss green, long white beard, gnarled staff with
// mistletoe and a golden sickle.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = -1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.85, 0.64, 0.50>;
#declare H_Hair = <0.92, 0.92, 0.88>;
#declare H_HairStyle = 0;
#declare H_Beard = 2;
#declare H_BrowY = -0.004;
#declare H_Age = 0.6;
#declare H_Iris = <0.30, 0.40, 0.25>;
#declare Robe = Folds(<0.22, 0.36, 0.16>);
#declare H_Bell = 0.03;
#declare H_Torso = Robe;
#declare H_Sleeve = Robe;
#declare H_Legs = Robe;
#declare Top = <0.24, 1.86, -0.12>;
#declare Foot = <0.22, 0.6, -0.14>;
#declare H_LHand = Foot + (Top - Foot) * 0.48;
#declare H_LElbow = <0.3, 1.05, 0.0>;
#declare H_RHand = <-0.12, 1.04, -0.17>;
#declare H_RElbow = <-0.27, 1.10, -0.04>;
union {
  Hero_Body()
  Hood(Cloth(<0.30, 0.24, 0.14>), 0, 1)
  cone { <0, 1.0, 0>, 0.15, <0, 0.6, 0>, 0.25 texture { Robe } }
  torus { 0.128, 0.016 translate <0, 1.0, 0> Leather(<0.35, 0.22, 0.12>) }
  // staff with a fork at the top, wrapped by mistletoe
  Staff(Foot, Top, 0.017, T_Wood)
  cylinder { Top, Top + <0.06, 0.09, 0>, 0.012 texture { T_Wood } }
  cylinder { Top, Top + <-0.05, 0.1, 0.01>, 0.011 texture { T_Wood } }
  #for (I, 0, 8)
    sphere { Top + <0.045 * cos(I * 0.8), -0.02 - I * 0.012, 0.045 * sin(I * 0.8)>, 0.016
      scale 1 texture { pigment { srgb <0.45, 0.62, 0.2> } finish { diffuse 0.8 specular 0.2 } } }
  #end
  #for (I, 0, 3)
    sphere { Top + <0.03 * cos(I * 1.7), -0.05 - I * 0.02, -0.03 + 0.02 * sin(I * 1.7)>, 0.008
      texture { pigment { srgb <0.95, 0.95, 0.85> } finish { specular 0.6 roughness 0.01 } } }
  #end
  // golden sickle in the right hand
  union {
    difference {
      cylinder { <0, 0, -0.004>, <0, 0, 0.004>, 0.085 }
      cylinder { <0.025, -0.02, -0.01>, <0.025, -0.02, 0.01>, 0.08 }
      plane { y, 0 }
      texture { T_Gold }
    }
    cylinder { <-0.085, 0.0, 0>, <-0.085, -0.09, 0>, 0.012 texture { T_Wood } }
    translate H_RHand + <0.085, 0.06, -0.02>
  }
  rotate y * 30 * F
}
