// SPDX-License-Identifier: CC-BY-SA-4.0
// Battle mage: a grey beard, a red robe, a staff with a glowing blue orb
// held out toward the foe.
#version 3.7;
#include "figure.inc"
#include "props.inc"
Fighter_Studio()
Hero_Defaults()
#declare H_Stride = 14;
#declare H_Hair = <0.7, 0.7, 0.72>;
#declare H_HairStyle = 2;
#declare H_Beard = 2;
#declare Robe = Folds(<0.62, 0.12, 0.10>);
#declare H_Torso = Robe;
#declare H_Sleeve = Robe;
#declare H_Legs = Robe;
#declare H_RHand = <-0.05, 1.25, -0.36>;
#declare H_RElbow = <-0.2, 1.2, -0.15>;
#declare H_LHand = <0.24, 1.05, -0.1>;
#declare H_LElbow = <0.3, 1.12, 0.02>;
#declare Top = H_RHand + <0, 0.55, -0.06>;
union {
  Hero_Body()
  // robe to the ground and a pointed hood
  cone { <0, 1.0, 0>, 0.15, <0, 0.05, 0>, 0.3 texture { Robe } }
  torus { 0.13, 0.015 translate <0, 1.0, 0> Leather(<0.3, 0.2, 0.12>) }
  cylinder { H_RHand + <0, -0.7, 0.05>, Top, 0.018 texture { T_Wood } }
  sphere { Top + <0, 0.05, 0>, 0.06 texture { pigment { srgb <0.5, 0.8, 1.0> } finish { ambient 1 diffuse 0.2 specular 1 roughness 0.003 } } }
  rotate y * -45
}
