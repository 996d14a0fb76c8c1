// SPDX-License-Identifier: CC-BY-SA-4.0
// Jester: red and yellow motley, a three-horned cap with bells, a ruff, and
// three balls in the air above the left hand.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = -1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.95, 0.76, 0.62>;
#declare H_Hair = <0.20, 0.12, 0.08>;
#declare H_HairStyle = 0;
#declare H_BrowY = 0.01;
#declare Red = Cloth(<0.78, 0.10, 0.08>);
#declare Yellow = Cloth(<0.95, 0.78, 0.15>);
#declare H_Torso = texture { checker texture { Red } texture { Yellow } scale 0.09 translate <0.02, 0, 0> }
#declare H_Sleeve = Yellow;
#declare H_Legs = Red;
#declare H_LHand = <0.25, 1.30, -0.18>;
#declare H_LElbow = <0.33, 1.12, -0.05>;
#declare H_RHand = <-0.16, 1.04, -0.17>;
#declare H_RElbow = <-0.28, 1.12, -0.04>;
#declare Bell = Metal(<0.95, 0.75, 0.3>, 0.3);
union {
  Hero_Body()
  // cap: a crown and three soft horns with bells
  difference { sphere { 0, 1 scale <0.113, 0.09, 0.12> } plane { y, 0 } texture { Red } translate <0, 1.72, 0.012> }
  #declare Horn = array[3] { <-0.22, 1.86, 0.02>, <0, 1.95, 0.05>, <0.22, 1.86, 0.02> }
  #for (I, 0, 2)
    #declare Hb = <Horn[I].x * 0.3, 1.76, 0.02>;
    #declare Hm = (Hb + Horn[I]) / 2 + <0, 0.05, 0>;
    blob { threshold 0.5 BC(Hb, Hm, 0.04) BC(Hm, Horn[I], 0.022)
      texture { #if (I = 1) Yellow #else Red #end } }
    sphere { Horn[I] + <0, -0.02, 0>, 0.022 texture { Bell } }
  #end
  // ruff: a ring of small yellow and red balls
  #for (I, 0, 17)
    sphere { <0.095 * cos(I * 0.349), 1.455, 0.085 * sin(I * 0.349)>, 0.028
      texture { #if (mod(I, 2) = 0) Yellow #else Red #end } }
  #end
  // bells on the chest
  sphere { <0, 1.30, -0.118>, 0.015 texture { Bell } }
  sphere { <0, 1.20, -0.118>, 0.015 texture { Bell } }
  // juggling balls
  sphere { H_LHand + <0.02, 0.06, 0>, 0.03 texture { Yellow } }
  sphere { H_LHand + <-0.10, 0.24, 0>, 0.03 texture { Red } }
  sphere { H_LHand + <0.09, 0.36, 0>, 0.03 Matte(<0.95, 0.93, 0.88>) }
  rotate y * 30 * F
}
