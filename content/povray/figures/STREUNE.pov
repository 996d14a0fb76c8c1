// SPDX-License-Identifier: CC-BY-SA-4.0
// Rogue: a slate hooded cloak, a scarf over the mouth, a dagger raised in the
// right hand; the face lies in the hood's shadow.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = 1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.86, 0.66, 0.52>;
#declare H_Hair = <0.15, 0.10, 0.07>;
#declare H_HairStyle = 0;
#declare H_BrowY = -0.008;
#declare H_Iris = <0.45, 0.35, 0.15>;
#declare Slate = Cloth(<0.22, 0.26, 0.34>);
#declare H_Torso = Leather(<0.24, 0.20, 0.18>);
#declare H_Sleeve = Slate;
#declare H_Legs = Leather(<0.2, 0.17, 0.15>);
#declare H_RHand = <-0.25, 1.30, -0.19>;
#declare H_RElbow = <-0.32, 1.11, -0.06>;
#declare H_LHand = <0.14, 1.02, -0.15>;
#declare H_LElbow = <0.27, 1.10, -0.03>;
union {
  Hero_Body()
  Hood(Slate, 0.12, 1)
  Cloak(Slate, 1.1)
  // scarf over mouth and nose
  difference {
    sphere { 0, 1 scale <0.105, 0.06, 0.112> translate <0, 1.565, -0.02> }
    sphere { 0, 1 scale <0.09, 0.07, 0.095> translate <0, 1.565, -0.01> }
    Cloth(<0.14, 0.15, 0.2>)
  }
  // belt with buckle and pouches
  torus { 0.118, 0.016 translate <0, 1.0, 0> Leather(<0.14, 0.10, 0.08>) }
  box { <-0.02, 0.985, -0.135>, <0.02, 1.015, -0.12> texture { T_Steel } }
  sphere { 0, 1 scale <0.04, 0.05, 0.03> translate <0.1, 0.94, -0.1> Leather(<0.35, 0.24, 0.12>) }
  // dagger, blade up and toward the viewer
  union { Sword(0.24, T_Steel) scale <0.7, 1, 0.7> rotate <-10, 0, -15> translate H_RHand + <0, 0.03, -0.01> }
  rotate y * 30 * F
}
