// SPDX-License-Identifier: CC-BY-SA-4.0
// Wood elf: slender, dark hair, long ears, a leaf-green tunic and a long
// cape, drawing a longbow toward the viewer's right.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = -1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.86, 0.68, 0.50>;
#declare H_Hair = <0.22, 0.14, 0.08>;
#declare H_Iris = <0.35, 0.55, 0.2>;
#declare H_HairStyle = 2;
#declare H_Ears = 1;
#declare H_BrowY = 0.002;
#declare H_Build = 1.0;
#declare Leaf = Folds(<0.30, 0.52, 0.18>);
#declare H_Torso = Leaf;
#declare H_Sleeve = Cloth(<0.45, 0.36, 0.20>);
#declare H_Legs = Cloth(<0.40, 0.32, 0.18>);
#declare H_LHand = <0.08, 1.40, -0.39>;
#declare H_LElbow = <0.17, 1.39, -0.2>;
#declare H_RHand = <-0.11, 1.44, -0.1>;
#declare H_RElbow = <-0.21, 1.44, 0.06>;
#declare H_HeadTurn = 20;
union {
  Hero_Body()
  Cloak(Cloth(<0.20, 0.36, 0.12>), 0.95)
  // leaf brooch and belt
  sphere { 0, 1 scale <0.03, 0.02, 0.01> rotate z * 30 translate <0.1, 1.38, -0.1> texture { T_Gold } }
  torus { 0.112, 0.014 translate <0, 1.0, 0> Leather(<0.35, 0.22, 0.1>) }
  // tunic skirt cut in leaf points
  difference {
    cone { <0, 1.0, 0>, 0.118, <0, 0.72, 0>, 0.19 }
    #for (I, 0, 11)
      cone { <0, 0.64, 0>, 0.06, <0, 0.8, 0>, 0 translate <0.2, 0, 0> rotate y * (I * 30 + 15) }
    #end
    texture { Leaf }
  }
  // bow held out, its string drawn to the cheek, an arrow on it
  #declare BowC = H_LHand + <0.0, 0, 0>;
  union {
    intersection {
      torus { 0.5, 0.016 rotate x * 90 scale <0.21, 1, 1> }
      box { <0, -0.52, -0.05>, <0.5, 0.52, 0.05> }
    }
    texture { T_Wood scale 0.5 } texture { pigment { srgbf <0.9, 0.7, 0.4, 0.6> } finish { specular 0.4 } }
    rotate y * -30 * F
    translate BowC
  }
  cylinder { BowC + <0, 0.497, 0>, H_RHand, 0.0025 Matte(<0.85, 0.82, 0.7>) }
  cylinder { BowC + <0, -0.497, 0>, H_RHand, 0.0025 Matte(<0.85, 0.82, 0.7>) }
  cylinder { H_RHand, BowC + (BowC - H_RHand) * 0.15, 0.005 texture { T_Wood } }
  cone { BowC + (BowC - H_RHand) * 0.15, 0.012, BowC + (BowC - H_RHand) * 0.25, 0 texture { T_Steel } }
  rotate y * 30 * F
}
