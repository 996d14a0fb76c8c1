// SPDX-License-Identifier: CC-BY-SA-4.0
// Northland sea-warrior: long blond hair and beard, a fur mantle, bare arms
// with bronze rings, a round painted shield and a bearded axe.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = -1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.92, 0.68, 0.52>;
#declare H_Hair = <0.88, 0.64, 0.24>;
#declare H_HairStyle = 2;
#declare H_Beard = 1;
#declare H_BrowY = -0.006;
#declare H_Iris = <0.3, 0.5, 0.8>;
#declare H_Build = 1.35;
#declare H_Neck = 1.3;
#declare H_Bare = 1;
#declare H_Torso = Cloth(<0.20, 0.30, 0.55>);
#declare H_Sleeve = H_Torso;
#declare H_Legs = Leather(<0.35, 0.25, 0.15>);
#declare Fur = texture { pigment { srgb <0.55, 0.45, 0.35> } normal { wrinkles 1.2 scale <0.006, 0.02, 0.006> }
  finish { diffuse 0.85 specular 0.05 } }
#declare H_RHand = <-0.27, 1.32, -0.12>;
#declare H_RElbow = <-0.36, 1.18, 0.0>;
#declare H_LHand = <0.16, 1.06, -0.22>;
#declare H_LElbow = <0.31, 1.08, -0.08>;
union {
  Hero_Body()
  // fur mantle over the shoulders
  blob {
    threshold 0.5
    BC(<-0.2, 1.43, 0.0>, <0.2, 1.43, 0.0>, 0.06)
    BC(<-0.1, 1.47, -0.06>, <0.1, 1.47, -0.06>, 0.04)
    BS(<-0.22, 1.41, 0.0>, 0.07)
    BS(<0.22, 1.41, 0.0>, 0.07)
    BC(<-0.15, 1.45, 0.06>, <0.15, 1.45, 0.06>, 0.06)
    texture { Fur }
  }
  // bronze arm rings
  #declare RA = (H_RElbow + H_RHand) / 2;
  torus { 0.037, 0.008 Along(vnormalize(H_RHand - H_RElbow)) translate RA texture { T_Gold } }
  // belt
  torus { 0.13, 0.02 translate <0, 0.99, 0> Leather(<0.28, 0.16, 0.08>) }
  cone { <0, 0.99, 0>, 0.135, <0, 0.7, 0>, 0.2 texture { H_Torso } }
  // round shield on the left arm: planks, rim and boss
  union {
    cylinder { <0, 0, 0>, <0, 0, 0.02>, 0.21
      texture { pigment { radial frequency 4 color_map { [0 srgb <0.85, 0.85, 0.8>] [0.5 srgb <0.85, 0.85, 0.8>] [0.5 srgb <0.12, 0.25, 0.6>] [1 srgb <0.12, 0.25, 0.6>] } rotate x * 90 }
        normal { gradient x 0.3 scale 0.05 } finish { diffuse 0.8 specular 0.1 } } }
    torus { 0.21, 0.014 rotate x * 90 texture { T_Steel } }
    sphere { 0, 1 scale <0.055, 0.055, 0.04> texture { T_Steel } }
    rotate y * -20
    translate H_LHand + <0.0, -0.02, -0.07>
  }
  // axe raised in the right hand
  #declare A0 = H_RHand + <0.02, -0.12, 0.02>;
  #declare A1 = H_RHand + <-0.04, 0.4, 0.06>;
  cylinder { A0, A1, 0.016 texture { T_Wood } }
  prism { linear_sweep linear_spline -0.008, 0.008, 6,
    <0, -0.03>, <0.10, -0.14>, <0.14, -0.05>, <0.12, 0.08>, <0, 0.04>, <0, -0.03>
    rotate x * -90 rotate y * 180
    Along(vnormalize(A1 - A0)) translate A1 - (A1 - A0) * 0.1
    texture { T_Blade } }
  rotate y * 30 * F
}
