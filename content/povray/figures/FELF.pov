// SPDX-License-Identifier: CC-BY-SA-4.0
// Ice elf: white hair, pale skin, long pointed ears, an ice-blue robe with a
// silver circlet, a crystal spear and a glowing shard of ice.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = 1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.94, 0.84, 0.80>;
#declare H_Hair = <0.94, 0.96, 1.0>;
#declare H_Lips = <0.62, 0.55, 0.70>;
#declare H_Iris = <0.3, 0.75, 0.95>;
#declare H_HairStyle = 3;
#declare H_Ears = 1;
#declare H_BrowY = 0.004;
#declare H_Build = 0.95;
#declare H_Neck = 0.9;
#declare Robe = Folds(<0.30, 0.50, 0.82>);
#declare H_Bell = 0.025;
#declare H_Torso = Robe;
#declare H_Sleeve = Cloth(<0.75, 0.86, 0.96>);
#declare H_Legs = Robe;
#declare Spear0 = <-0.25, 0.6, -0.1>;
#declare Spear1 = <-0.25, 1.90, -0.12>;
#declare H_RHand = Spear0 + (Spear1 - Spear0) * 0.42;
#declare H_RElbow = <-0.30, 1.07, 0.0>;
#declare H_LHand = <0.06, 1.24, -0.2>;
#declare H_LElbow = <0.26, 1.13, -0.08>;
#declare Ice = texture { pigment { srgbf <0.75, 0.92, 1.0, 0.35> }
  finish { ambient 0.25 diffuse 0.5 specular 1 roughness 0.003 reflection 0.25 } }
union {
  Hero_Body()
  // silver circlet with a blue stone
  torus { 0.104, 0.007 rotate x * -12 translate <0, 1.705, 0.012> texture { T_Steel } }
  sphere { <0, 1.692, -0.096>, 0.012 texture { pigment { srgb <0.3, 0.7, 1.0> } finish { specular 1 roughness 0.002 reflection 0.2 } } }
  // long robe
  cone { <0, 1.0, 0>, 0.14, <0, 0.6, 0>, 0.28 texture { Robe } }
  torus { 0.125, 0.012 translate <0, 1.0, 0> texture { T_Steel } }
  // spear with a crystal blade
  cylinder { Spear0, Spear1, 0.013 texture { T_Steel } }
  union {
    cone { <0, 0, 0>, 0.035, <0, 0.2, 0>, 0 scale <1, 1, 0.45> }
    cone { <0, 0, 0>, 0.035, <0, -0.04, 0>, 0 scale <1, 1, 0.45> }
    texture { Ice } translate Spear1
  }
  // floating ice shard above the left hand, lit from within
  union {
    cone { <0, 0, 0>, 0.03, <0, 0.09, 0>, 0 }
    cone { <0, 0, 0>, 0.03, <0, -0.04, 0>, 0 }
    texture { Ice } rotate z * 15 translate H_LHand + <0, 0.1, 0>
  }
  light_source { H_LHand + <0, 0.1, -0.06>, srgb <0.5, 0.8, 1.0> * 0.6 fade_distance 0.15 fade_power 2 shadowless }
  rotate y * 30 * F
}
