// SPDX-License-Identifier: CC-BY-SA-4.0
// Archer: leather jerkin, a red cap with a feather and a short red cape, a
// longbow held out in front and a quiver on the back.
#version 3.7;
#include "figure.inc"
#include "props.inc"
Fighter_Studio()
Hero_Defaults()
#declare H_Build = 1.05;
#declare H_Stride = 18;
#declare H_Skin = <0.88, 0.66, 0.5>;
#declare H_Torso = Leather(<0.52, 0.36, 0.2>);
#declare H_Sleeve = Leather(<0.44, 0.30, 0.17>);
#declare H_Legs = Cloth(<0.40, 0.34, 0.25>);
#declare H_Boots = Leather(<0.3, 0.2, 0.12>);
#declare H_LHand = <0.05, 1.35, -0.42>;
#declare H_LElbow = <0.14, 1.36, -0.22>;
#declare H_RHand = <-0.06, 1.38, -0.05>;
#declare H_RElbow = <-0.24, 1.34, 0.06>;
union {
  Hero_Body()
  // red cap with a feather, short red cape
  difference { sphere { 0, 1 scale <0.115, 0.08, 0.125> } plane { y, 0 } translate <0, 1.72, 0.012> Cloth(<0.62, 0.12, 0.08>) }
  cone { <0.08, 1.75, 0.03>, 0.014, <0.16, 1.86, 0.16>, 0.002 Matte(<0.9, 0.88, 0.8>) }
  blob { threshold 0.5
    BC(<-0.17, 1.40, 0.04>, <0.17, 1.40, 0.04>, 0.06)
    BC(<-0.15, 1.36, 0.08>, <-0.2, 1.05, 0.13>, 0.06)
    BC(<0.15, 1.36, 0.08>, <0.2, 1.05, 0.13>, 0.06)
    Cloth(<0.62, 0.12, 0.08>) }
  union {
    intersection {
      torus { 0.5, 0.015 rotate x * 90 scale <0.3, 1, 1> }
      box { <0, -0.52, -0.05>, <0.5, 0.52, 0.05> }
    }
    cylinder { <0, -0.5, 0>, <0, 0.5, 0>, 0.004 Matte(<0.9, 0.88, 0.8>) }
    texture { T_Wood }
    rotate y * 90
    translate H_LHand
  }
  // quiver
  cylinder { <0.12, 1.0, 0.14>, <-0.06, 1.5, 0.16>, 0.05 Leather(<0.35, 0.2, 0.1>) }
  rotate y * -45
}
