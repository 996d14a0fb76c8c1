// SPDX-License-Identifier: CC-BY-SA-4.0
// Dwarf: stocky, a braided ginger beard to the belt, a round helmet with a
// nose guard, mail and an axe over the shoulder.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = 1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.88, 0.60, 0.46>;
#declare H_Hair = <0.78, 0.36, 0.10>;
#declare H_HairStyle = 0;
#declare H_Beard = 3;
#declare H_BrowY = -0.008;
#declare H_Build = 1.4;
#declare H_Neck = 1.3;
#declare H_HeadScale = 1.12;
#declare Mail = texture { pigment { srgb <0.52, 0.53, 0.56> } normal { crackle 1.5 scale 0.008 }
  finish { diffuse 0.6 specular 0.7 roughness 0.02 metallic reflection 0.15 } }
#declare H_Torso = Mail;
#declare H_Sleeve = Leather(<0.45, 0.26, 0.12>);
#declare H_Legs = Leather(<0.32, 0.2, 0.1>);
#declare Haft0 = <-0.2, 1.08, -0.2>;
#declare Haft1 = <-0.3, 1.78, 0.12>;
#declare H_RHand = Haft0 + (Haft1 - Haft0) * 0.2;
#declare H_RElbow = <-0.32, 1.12, -0.08>;
#declare H_LHand = <0.2, 1.0, -0.17>;
#declare H_LElbow = <0.31, 1.08, -0.04>;
union {
  union {
    Hero_Body()
    // helmet with rim, crest and nose guard, sized with the head
    union {
      difference { sphere { 0, 1 scale <0.118, 0.11, 0.125> } plane { y, 0 } translate <0, 1.70, 0.012> texture { T_Steel } }
      torus { 0.117, 0.012 scale <1, 1, 1.06> translate <0, 1.705, 0.012> texture { T_Gold } }
      intersection { sphere { 0, 1 scale <0.128, 0.12, 0.135> translate <0, 1.70, 0.012> } box { <-0.008, 1.70, -0.2>, <0.008, 1.9, 0.2> } texture { T_Gold } }
      box { <-0.012, 1.6, -0.13>, <0.012, 1.71, -0.11> texture { T_Steel } }
      translate -1.6 * y scale H_HeadScale translate 1.6 * y
    }
    // broad belt with a gold buckle
    torus { 0.148, 0.024 translate <0, 0.98, 0> Leather(<0.26, 0.15, 0.07>) }
    box { <-0.035, 0.955, -0.18>, <0.035, 1.005, -0.16> texture { T_Gold } }
    // rings in the beard braids
    union {
      torus { 0.025, 0.008 translate <-0.032, 1.26, -0.12> texture { T_Gold } }
      torus { 0.025, 0.008 translate <0.032, 1.26, -0.12> texture { T_Gold } }
      translate -1.6 * y scale H_HeadScale translate 1.6 * y
    }
    // axe over the right shoulder
    cylinder { Haft0 - (Haft1 - Haft0) * 0.15, Haft1, 0.018 texture { T_Wood } }
    // double-bitted axe head
    #declare Bit = prism { linear_sweep linear_spline -0.008, 0.008, 6,
      <0.01, -0.04>, <0.15, -0.14>, <0.18, 0>, <0.15, 0.14>, <0.01, 0.04>, <0.01, -0.04> rotate x * -90 }
    union {
      object { Bit }
      object { Bit scale <-1, 1, 1> }
      cylinder { <0, -0.05, 0>, <0, 0.05, 0>, 0.03 }
      rotate y * 70
      Along(vnormalize(Haft1 - Haft0)) translate Haft1 - (Haft1 - Haft0) * 0.08
      texture { T_Blade }
    }
    scale <1, 0.86, 1>
  }
  translate y * 0.1
  rotate y * 30 * F
}
