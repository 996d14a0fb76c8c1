// SPDX-License-Identifier: CC-BY-SA-4.0
// The sorcerer: a gaunt old face under a deep hood, lit from below by the
// orb he holds, glowing eyes under a frown, a long pointed beard; black all
// around.
#version 3.7;
#include "figure.inc"
#include "props.inc"

camera {
  perspective
  location <0, 1.58, -3.2>
  look_at <0, 1.53, 0>
  right x * Width / Height
  angle 8.2
}
background { rgb 0 }
// the orb's light from below, a cold rim from behind
#declare OrbC = <0, 1.30, -0.26>;
light_source { <0, 1.24, -0.62> srgb <1.0, 0.60, 0.26> * 1.9 fade_distance 0.5 fade_power 2
  spotlight point_at <0, 1.56, -0.05> radius 9 falloff 20 tightness 5 }
light_source { <0, 1.24, -0.62> srgb <1.0, 0.60, 0.26> * 0.25 shadowless }
light_source { OrbC + <0, 0.03, -0.1> srgb <1.0, 0.62, 0.28> * 0.6 fade_distance 0.3 fade_power 2 }
light_source { <1.2, 2.2, 5> srgb <0.35, 0.42, 0.9> * 0.9 }
light_source { <-1.2, 2.0, 5> srgb <0.35, 0.42, 0.9> * 0.6 }

Hero_Defaults()
#declare H_Skin = <0.80, 0.62, 0.50>;
#declare H_Hair = <0.72, 0.72, 0.74>;
#declare H_HairStyle = 0;
#declare H_Beard = 1;
#declare H_Age = 1;
#declare H_Lips = <0.45, 0.24, 0.2>;
#declare H_Nose = 1.1;
#declare H_EyeGlow = 1;
#declare H_GlowCol = <1.0, 0.35, 0.1>;
#declare H_HeadTilt = -7;
#declare Robe = Cloth(<0.075, 0.025, 0.045>);
// beard hair: fine streaks running down
#declare BeardTex = texture {
  pigment { gradient x turbulence <0.6, 0.1, 0.6> scale <0.008, 0.2, 0.008>
    color_map { [0 srgb H_Hair * 0.6] [0.5 srgb H_Hair * 1.15] [1 srgb H_Hair * 0.6] } }
  normal { wrinkles 0.2 scale <0.004, 0.04, 0.004> }
  finish { diffuse 0.8 specular 0.2 roughness 0.04 } }
union {
  object { Hero_Head() translate <0, -1.6, 0> scale <0.86, 1.06, 1> translate <0, 1.56, 0> }
  // the glow of the eyes lights the sockets, brows and cheeks around them
  #for (S, -1, 1, 2)
    light_source { <S * 0.0327, 1.585, -0.118> srgb <1.0, 0.4, 0.12> * 0.5 fade_distance 0.025 fade_power 2 shadowless }
  #end
  // heavy brows drawn into a frown
  #for (S, -1, 1, 2)
    blob { threshold 0.5
      BC(<S * 0.011, 1.597, -0.101>, <S * 0.054, 1.612, -0.086>, 0.009)
      BS(<S * 0.062, 1.621, -0.079>, 0.007)
      texture { BeardTex } }
  #end
  // a long beard falling to a point
  blob {
    threshold 0.5
    BC(<-0.06, 1.52, -0.06>, <-0.02, 1.30, -0.1>, 0.026)
    BC(<0.06, 1.52, -0.06>, <0.02, 1.30, -0.1>, 0.026)
    BC(<-0.03, 1.50, -0.085>, <-0.008, 1.26, -0.11>, 0.026)
    BC(<0.03, 1.50, -0.085>, <0.008, 1.26, -0.11>, 0.026)
    BC(<0, 1.49, -0.095>, <0, 1.23, -0.115>, 0.024)
    texture { BeardTex }
  }
  // the hood: a soft rolled rim framing the face, its crown and the drapes
  // on either side, with folds
  blob {
    threshold 0.5
    #for (I, -9, 9)
      #local A = radians(I * 10);
      BS(<0.122 * sin(A), 1.575 + 0.135 * cos(A), -0.06 - 0.025 * cos(A)>, 0.03 + 0.004 * mod(abs(I), 3))
      BS(<0.16 * sin(A), 1.585 + 0.18 * cos(A), 0.05>, 0.07)
    #end
    BC(<-0.13, 1.56, -0.05>, <-0.15, 1.32, -0.08>, 0.034)
    BC(<0.13, 1.56, -0.05>, <0.15, 1.32, -0.08>, 0.034)
    BC(<-0.17, 1.55, 0.03>, <-0.27, 1.26, 0.06>, 0.055)
    BC(<0.17, 1.55, 0.03>, <0.27, 1.26, 0.06>, 0.055)
    BC(<-0.15, 1.48, -0.07>, <-0.16, 1.3, -0.1>, 0.025)
    BC(<0.15, 1.48, -0.07>, <0.16, 1.3, -0.1>, 0.025)
    BS(<0, 1.64, 0.1>, 0.14)
    texture { Robe }
  }
  // shoulders of the robe
  blob {
    threshold 0.5
    BC(<-0.24, 1.27, 0.04>, <0.24, 1.27, 0.04>, 0.09)
    BC(<0, 1.40, 0.0>, <0, 1.2, 0.0>, 0.12)
    texture { Robe }
  }
  rotate y * -12
}
// the orb
sphere { OrbC, 0.055
  texture { pigment { srgbf <1.0, 0.7, 0.35, 0.3> } finish { ambient 0.9 diffuse 0.2 specular 1 roughness 0.002 reflection 0.1 } }
  no_shadow }
sphere { OrbC, 0.03 Glow(<1, 0.95, 0.7>) no_shadow }
