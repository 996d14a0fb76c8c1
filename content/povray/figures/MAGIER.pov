// SPDX-License-Identifier: CC-BY-SA-4.0
// Mage: a deep blue robe with gold trim and stars, a high collar, greying
// hair and a pointed beard, a staff crowned with a glowing orb, and light in the
// raised right hand.
#version 3.7;
#include "figure.inc"
#include "props.inc"
#declare F = -1;
Portrait_Studio(F)
Hero_Defaults()
#declare H_Skin = <0.90, 0.68, 0.54>;
#declare H_Hair = <0.30, 0.28, 0.32>;
#declare H_Age = 0.5;
#declare H_Iris = <0.25, 0.3, 0.7>;
#declare H_HairStyle = 2;
#declare H_Beard = 1;
#declare H_BrowY = 0.008;
#declare Robe = texture {
  pigment { granite turbulence 0.2 scale 0.03 color_map { [0 srgb <0.12, 0.16, 0.55>] [0.94 srgb <0.12, 0.16, 0.55>] [0.97 srgb <0.95, 0.85, 0.5>] [1 srgb <0.95, 0.85, 0.5>] } }
  normal { radial 0.2 frequency 11 turbulence 0.35 sine_wave }
  finish { diffuse 0.85 specular 0.05 roughness 0.3 }
}
#declare H_Bell = 0.035;
#declare H_Torso = Robe;
#declare H_Sleeve = Robe;
#declare H_Legs = Robe;
#declare Top = <0.25, 1.78, -0.14>;
#declare Foot = <0.24, 0.6, -0.14>;
#declare H_LHand = Foot + (Top - Foot) * 0.46;
#declare H_LElbow = <0.31, 1.04, -0.02>;
#declare H_RHand = <-0.24, 1.36, -0.2>;
#declare H_RElbow = <-0.32, 1.14, -0.06>;
union {
  Hero_Body()
  // the beard drawn out into a point
  cone { <0, 1.545, -0.085>, 0.03, <0, 1.40, -0.115>, 0.002
    texture { pigment { srgb H_Hair } normal { wrinkles 0.3 scale <0.004, 0.03, 0.004> } finish { diffuse 0.8 specular 0.15 } } }
  // high stiff collar and gold trim
  difference {
    cone { <0, 1.40, 0.02>, 0.13, <0, 1.62, 0.05>, 0.17 }
    cone { <0, 1.39, 0.02>, 0.118, <0, 1.63, 0.05>, 0.158 }
    plane { z, -0.02 }
    texture { Robe }
  }
  cylinder { <0, 1.42, -0.12>, <0, 0.6, -0.16>, 0.014 texture { T_Gold } }
  cone { <0, 1.0, 0>, 0.15, <0, 0.6, 0>, 0.26 texture { Robe } }
  torus { 0.13, 0.014 translate <0, 1.0, 0> texture { T_Gold } }
  // staff with a claw holding the orb
  cylinder { Foot, Top, 0.016 texture { T_Polished } }
  #for (I, 0, 3)
    cylinder { Top, Top + <0.05 * cos(I * pi / 2), 0.09, 0.05 * sin(I * pi / 2)>, 0.007 texture { T_Gold } }
  #end
  sphere { Top + <0, 0.1, 0>, 0.048 texture { pigment { srgb <0.6, 0.9, 1.0> } finish { ambient 0.9 diffuse 0.3 specular 1 roughness 0.002 } } }
  light_source { Top + <0, 0.1, -0.1>, srgb <0.5, 0.8, 1.0> * 0.8 fade_distance 0.2 fade_power 2 shadowless }
  // flame of light above the raised hand
  union {
    sphere { 0, 0.026 }
    texture { pigment { srgb <1, 0.95, 0.75> } finish { ambient 1 diffuse 0 } }
    translate H_RHand + <0, 0.07, 0>
  }
  union {
    sphere { 0, 0.045 }
    texture { pigment { srgbt <1, 0.7, 0.3, 0.8> } finish { ambient 1 diffuse 0 } }
    no_shadow
    translate H_RHand + <0, 0.075, 0>
  }
  light_source { H_RHand + <0, 0.1, -0.08>, srgb <1, 0.7, 0.4> * 0.8 fade_distance 0.2 fade_power 2 shadowless }
  rotate y * 30 * F
}
