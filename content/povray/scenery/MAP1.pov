// SPDX-License-Identifier: CC-BY-SA-4.0
// The world map: the land of Qor seen from high above, lit from the
// north-west by a warm, low sun that gives mountains long shadows, toned
// like an old painted map with a dark edge.
#version 3.7;
#include "land.inc"

camera {
  orthographic
  location <0, 40, -8>
  look_at <0, 0, 0>
  right x * 31
  up y * 31 * Height / Width
}
light_source { <-200, 160, 140> color rgb <1.25, 1.05, 0.8> }
light_source { <150, 200, -150> color rgb <0.15, 0.14, 0.18> shadowless }

object { Land }
object { Sea }
object { Towns }

// the edges of the map darken like old parchment
plane {
  y, 20
  pigment {
    function { min(1, pow(abs(x) / 16, 4) + pow(abs(z + 4) / 10, 4)) }
    color_map { [0 rgbt <0.25, 0.16, 0.06, 1>] [0.3 rgbt <0.25, 0.16, 0.06, 0.85>] [1 rgbt <0.18, 0.10, 0.04, 0.2>] }
  }
  finish { ambient 0 diffuse 0 emission 0.3 }
  no_shadow
}

// a compass rose painted on the sea in the south-east
#declare RoseGold = texture { pigment { rgb <0.85, 0.66, 0.30> } finish { ambient 0 diffuse 0.9 } }
#declare RoseDark = texture { pigment { rgb <0.30, 0.18, 0.08> } finish { ambient 0 diffuse 0.9 } }
union {
  // eight points, each split into a light and a dark half
  #for (I, 0, 7)
    #local R = select(mod(I, 2), 1.0, 0.55);
    #local W = select(mod(I, 2), 0.22, 0.16);
    union {
      prism { 0, 0.02, 4, <0, R>, <0, 0>, <-W, 0>, <0, R> texture { RoseGold } }
      prism { 0, 0.02, 4, <0, R>, <W, 0>, <0, 0>, <0, R> texture { RoseDark } }
      rotate y * I * 45
    }
  #end
  difference {
    cylinder { <0, 0, 0>, <0, 0.015, 0>, 0.62 }
    cylinder { <0, -1, 0>, <0, 1, 0>, 0.55 }
    texture { RoseGold }
  }
  scale 1.7
  translate <12.2, SeaLevel * LandHeight + 0.01, -5.4>
}
