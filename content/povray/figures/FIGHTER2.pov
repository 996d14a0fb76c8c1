// SPDX-License-Identifier: CC-BY-SA-4.0
// Brute: a hulking, grey-green tusked warrior in leather straps and an
// iron collar, hefting a spiked club.
#version 3.7;
#include "figure.inc"
#include "props.inc"
Fighter_Studio()
Hero_Defaults()
#declare H_Build = 1.7;
#declare H_Neck = 1.8;
#declare H_Stride = 16;
#declare H_Skin = <0.44, 0.46, 0.32>;
#declare H_HeadTilt = 12;
#declare H_Hair = <0.1, 0.08, 0.06>;
#declare H_HairStyle = 0;
#declare H_Iris = <0.9, 0.2, 0.1>;
#declare H_BrowY = -0.012;
#declare H_Bare = 1;
#declare H_Torso = Skin(H_Skin);
#declare H_Sleeve = Skin(H_Skin);
#declare H_Legs = Leather(<0.36, 0.24, 0.14>);
#declare H_Boots = Leather(<0.25, 0.16, 0.1>);
#declare H_RHand = <-0.34, 1.52, -0.12>;
#declare H_RElbow = <-0.44, 1.3, 0.0>;
#declare H_LHand = <0.32, 1.0, -0.14>;
#declare H_LElbow = <0.40, 1.15, 0.0>;
union {
  union {
    Hero_Body()
    // tusks and a heavy brow
    cone { <-0.03, 1.56, -0.1>, 0.009, <-0.04, 1.62, -0.125>, 0.001 Matte(<0.95, 0.92, 0.8>) }
    cone { <0.03, 1.56, -0.1>, 0.009, <0.04, 1.62, -0.125>, 0.001 Matte(<0.95, 0.92, 0.8>) }
    cylinder { <-0.06, 1.665, -0.088>, <0.06, 1.665, -0.088>, 0.018 Skin(H_Skin) }
    // crossed straps, belt and iron collar
    cylinder { <-0.22, 1.42, -0.03>, <0.18, 0.98, -0.12>, 0.02 scale <1, 1, 1.1> Leather(<0.30, 0.18, 0.1>) }
    torus { 0.17, 0.03 translate <0, 0.98, 0> Leather(<0.30, 0.18, 0.1>) }
    torus { 0.07, 0.02 translate <0, 1.47, 0> texture { T_Steel } }
    // loincloth
    cone { <0, 0.98, 0>, 0.17, <0, 0.7, 0>, 0.2 open Leather(<0.36, 0.24, 0.14>) }
    // club with iron spikes raised high
    #declare C0 = H_RHand + <0, -0.1, 0.02>;
    #declare C1 = H_RHand + <-0.12, 0.42, 0.18>;
    cone { C0, 0.02, C1, 0.06 texture { T_Wood } }
    #for (I, 0, 9)
      #declare P = C0 + (C1 - C0) * (0.55 + 0.05 * I);
      cone { P, 0.012, P + vrotate(<0.09, 0, 0>, <I * 47, I * 83, 0>), 0.001 texture { T_Steel } }
    #end
    scale <1.05, 1.02, 1.4>
  }
  rotate y * -40
}
