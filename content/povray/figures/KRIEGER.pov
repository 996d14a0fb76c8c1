// SPDX-License-Identifier: CC-BY-SA-4.0
// Warrior: steel breastplate and pauldrons over a red tabard and mail, a
// great sword held upright at the side.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = -1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.86, 0.62, 0.46>;
#declare H_Hair = <0.28, 0.17, 0.08>;
#declare H_HairStyle = 1;
#declare H_Beard = 1;
#declare H_BrowY = -0.006;
#declare H_Build = 1.3;
#declare H_Neck = 1.25;
#declare Mail = texture { pigment { srgb <0.55, 0.56, 0.6> } normal { crackle 1.5 scale 0.008 }
  finish { diffuse 0.6 specular 0.7 roughness 0.02 metallic reflection 0.15 } }
#declare H_Torso = Mail;
#declare H_Sleeve = Mail;
#declare H_Legs = Folds(<0.62, 0.08, 0.07>);
#declare Hilt = <0.20, 1.06, -0.2>;
#declare H_LHand = Hilt;
#declare H_LElbow = <0.32, 1.08, -0.05>;
#declare H_RHand = Hilt + <-0.02, -0.09, 0>;
#declare H_RElbow = <-0.22, 1.05, -0.12>;
union {
  Hero_Body()
  // breastplate
  intersection {
    sphere { 0, 1 scale <0.215, 0.26, 0.15> translate <0, 1.22, 0.0> }
    box { <-0.3, 1.02, -0.3>, <0.3, 1.42, 0.3> }
    texture { T_Steel }
  }
  // ridge down the middle
  cylinder { <0, 1.05, -0.147>, <0, 1.40, -0.135>, 0.008 texture { T_Steel } }
  // pauldrons, layered
  #for (S, -1, 1, 2)
    #for (K, 0, 2)
      difference {
        sphere { 0, 1 scale <0.10 - K * 0.012, 0.085 - K * 0.01, 0.095 - K * 0.01> }
        plane { y, -0.01 }
        rotate z * -S * (25 + K * 12)
        translate <S * (0.21 + K * 0.025) * 1.15, 1.40 - K * 0.045, 0.0>
        texture { T_Steel }
      }
    #end
  #end
  // red tabard below the breastplate and the belt
  cone { <0, 1.02, 0.01>, 0.16, <0, 0.6, 0.01>, 0.22 texture { H_Legs } }
  torus { 0.145, 0.018 translate <0, 1.02, 0.01> Leather(<0.25, 0.14, 0.07>) }
  box { <-0.025, 1.0, -0.17>, <0.025, 1.04, -0.15> texture { T_Gold } }
  // the sword
  union { Sword(0.82, T_Steel) translate <0, 0.03, 0> rotate <0, 30 * F, 4> translate Hilt }
  rotate y * 30 * F
}
