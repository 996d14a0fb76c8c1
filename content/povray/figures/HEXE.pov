// SPDX-License-Identifier: CC-BY-SA-4.0
// Witch: pointed violet hat, wild red hair, a broom held across the body.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = 1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.96, 0.80, 0.70>;
#declare H_Hair = <0.80, 0.22, 0.06>;
#declare H_HairStyle = 3;
#declare H_Iris = <0.20, 0.60, 0.20>;
#declare H_Lips = <0.60, 0.10, 0.20>;
#declare H_BrowY = 0.006;
#declare H_Build = 0.95;
#declare Violet = Folds(<0.36, 0.12, 0.45>);
#declare H_Bell = 0.03;
#declare H_Torso = Violet;
#declare H_Sleeve = Violet;
#declare H_Legs = Violet;
#declare Stick0 = <-0.34, 0.78, -0.15>;
#declare Stick1 = <0.34, 1.48, -0.21>;
#declare H_RHand = Stick0 + (Stick1 - Stick0) * 0.36;
#declare H_RElbow = <-0.25, 1.10, -0.04>;
#declare H_LHand = Stick0 + (Stick1 - Stick0) * 0.66;
#declare H_LElbow = <0.28, 1.14, -0.04>;
union {
  Hero_Body()
  PointedHat(Cloth(<0.28, 0.09, 0.36>), 0.2, 0.27, 0.22)
  // wide lace collar and a skirt that flares below the waist
  torus { 0.075, 0.02 translate <0, 1.455, 0.005> Cloth(<0.9, 0.88, 0.82>) }
  cone { <0, 0.98, 0>, 0.15, <0, 0.6, 0>, 0.32 texture { Violet } }
  torus { 0.13, 0.018 translate <0, 0.98, 0> Leather(<0.2, 0.1, 0.05>) }
  // broom: stick, binding and bristles
  cylinder { Stick0, Stick1, 0.014 texture { T_Wood } }
  #declare Dir = vnormalize(Stick1 - Stick0);
  union {
    cone { <0, 0, 0>, 0.035, <0, -0.26, 0>, 0.11 }
    #for (I, 0, 11)
      cylinder { <0, 0, 0>, <0.1 * cos(I * 0.52), -0.30, 0.1 * sin(I * 0.52)>, 0.009 }
    #end
    texture { pigment { srgb <0.75, 0.6, 0.3> } normal { wrinkles 0.8 scale <0.005, 0.1, 0.005> } finish { diffuse 0.8 } }
    Along(-Dir) translate Stick0 + Dir * 0.04
  }
  torus { 0.022, 0.006 Along(Dir) translate Stick0 + Dir * 0.04 Leather(<0.3, 0.15, 0.08>) }
  rotate y * 30 * F
}
