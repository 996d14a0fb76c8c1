// SPDX-License-Identifier: CC-BY-SA-4.0
// Hunter: leather jerkin over a green shirt, feathered cap, a bow at rest in
// the left hand and a quiver over the shoulder.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = 1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.88, 0.64, 0.48>;
#declare H_Hair = <0.42, 0.26, 0.12>;
#declare H_HairStyle = 1;
#declare H_Beard = 1;
#declare H_Build = 1.2;
#declare H_Torso = Leather(<0.50, 0.32, 0.16>);
#declare H_Sleeve = Cloth(<0.22, 0.42, 0.18>);
#declare H_Legs = Cloth(<0.35, 0.30, 0.18>);
#declare H_LHand = <0.22, 1.10, -0.16>;
#declare H_LElbow = <0.29, 1.10, -0.02>;
#declare H_RHand = <-0.17, 1.05, -0.16>;
#declare H_RElbow = <-0.28, 1.12, -0.03>;
union {
  Hero_Body()
  // cap with a long red feather
  difference {
    sphere { 0, 1 scale <0.118, 0.08, 0.125> }
    plane { y, 0 }
    Cloth(<0.20, 0.38, 0.15>)
    translate <0, 1.728, 0.01>
  }
  cylinder { <0, 1.726, 0.01>, <0, 1.736, 0.01>, 0.13 scale <1, 1, 1.05> Cloth(<0.17, 0.33, 0.13>) }
  cone { <0.09, 1.75, 0.02>, 0.012, <0.2, 1.88, 0.12>, 0.002 scale <1, 1, 0.4> Cloth(<0.80, 0.18, 0.10>) }
  // quiver behind the right shoulder with fletchings
  cylinder { <0.18, 1.0, 0.14>, <-0.1, 1.5, 0.14>, 0.05 Leather(<0.38, 0.22, 0.10>) }
  #for (I, 0, 4)
    cone { <-0.1 + I * 0.02, 1.5, 0.13 + mod(I, 2) * 0.02>, 0.012, <-0.14 + I * 0.02, 1.6, 0.13>, 0.004 Cloth(<0.92, 0.88, 0.78>) }
  #end
  // bow
  union { Bow(<0, 0, 0>, 0.42, T_Wood) rotate z * 4 translate H_LHand + <0.06, 0, -0.01> }
  rotate y * 30 * F
}
