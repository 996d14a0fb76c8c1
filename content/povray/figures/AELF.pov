// SPDX-License-Identifier: CC-BY-SA-4.0
// Meadow elf: golden hair with a wreath of flowers, long ears, a sunny green
// and yellow dress, playing a lute.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = 1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.96, 0.78, 0.64>;
#declare H_Hair = <0.98, 0.80, 0.32>;
#declare H_Iris = <0.45, 0.6, 0.2>;
#declare H_Lips = <0.85, 0.38, 0.40>;
#declare H_HairStyle = 3;
#declare H_Ears = 1;
#declare H_BrowY = 0.006;
#declare H_Build = 0.9;
#declare Dress = Folds(<0.62, 0.78, 0.22>);
#declare H_Torso = Dress;
#declare H_Sleeve = Cloth(<0.96, 0.88, 0.45>);
#declare H_Legs = Dress;
#declare LuteC = <-0.06, 1.04, -0.2>;
#declare LuteN = <0.40, 1.42, -0.24>;
#declare H_RHand = LuteC + <0.03, 0.06, -0.07>;
#declare H_RElbow = <-0.24, 1.12, -0.08>;
#declare H_LHand = LuteC + (LuteN - LuteC) * 0.82 + <0, -0.02, -0.03>;
#declare H_LElbow = <0.33, 1.14, -0.08>;
union {
  Hero_Body()
  // wreath of flowers
  #for (I, 0, 13)
    #declare A = I * 2 * pi / 14;
    sphere { <0.108 * sin(A), 1.725, 0.012 - 0.112 * cos(A)>, 0.016
      texture { pigment { srgb #switch (mod(I, 3)) #case (0) <0.95, 0.45, 0.6> #break #case (1) <1, 1, 0.95> #break #else <0.65, 0.4, 0.9> #end }
                finish { diffuse 0.8 specular 0.3 } } }
    sphere { <0.108 * sin(A + 0.22), 1.72, 0.012 - 0.112 * cos(A + 0.22)>, 0.01 Cloth(<0.3, 0.6, 0.2>) }
  #end
  cone { <0, 0.99, 0>, 0.14, <0, 0.6, 0>, 0.32 texture { Dress } }
  torus { 0.125, 0.012 translate <0, 0.99, 0> Cloth(<0.96, 0.88, 0.45>) }
  // lute: a pear-shaped body, a sound hole, the neck and the bent peg box
  #declare LD = vnormalize(LuteN - LuteC);
  union {
    intersection {
      sphere { 0, 1 scale <0.13, 0.16, 0.075> }
      plane { -z, -0.005 inverse }
    }
    sphere { 0, 1 scale <0.085, 0.1, 0.06> translate <0, 0.08, 0> }
    cylinder { <0, 0, -0.002>, <0, 0, -0.006>, 0.03 texture { pigment { rgb 0.02 } } }
    box { <-0.02, 0.15, -0.014>, <0.02, 0.5, 0.008> }
    box { <-0.022, 0, -0.012>, <0.022, 0.1, 0.01> rotate x * 35 translate <0, 0.5, 0> }
    #for (I, -1, 1)
      cylinder { <I * 0.008, -0.1, -0.016>, <I * 0.008, 0.5, -0.016>, 0.0016 texture { T_Gold } }
    #end
    texture { pigment { srgb <0.72, 0.42, 0.16> } finish { diffuse 0.7 specular 0.5 roughness 0.02 reflection 0.05 } }
    Along(LD)
    translate LuteC
  }
  rotate y * 30 * F
}
