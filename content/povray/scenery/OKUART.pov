// SPDX-License-Identifier: CC-BY-SA-4.0
// The opening picture: a castle on a sea cliff at sunset under a stormy sky.
// It is first seen 16 pixels wide, so it is built from three big masses: a
// bright sky band, the dark cliff with the castle, and the sea.
#version 3.7;
#include "castle.inc"

QorCamera(<0, 4.5, -62>, <6, 15, 0>, 52)

// low sun behind and left of the castle: it draws the silhouette
light_source {
  <-260, 70, 900> color rgb <1.6, 1.05, 0.6>
  area_light <40, 0, 0>, <0, 40, 0>, 3, 3 adaptive 0 orient circular
}
// cool fill from the viewer's side so the cliff face is not black
light_source { <-60, 80, -200> color rgb <0.16, 0.17, 0.28> shadowless }
// warm bounce from the western sky on the cliff face
light_source { <-300, 40, -60> color rgb <0.45, 0.25, 0.16> }

sky_sphere {
  pigment {
    gradient y
    color_map {
      [0.00 rgb <1.00, 0.62, 0.28>]
      [0.05 rgb <0.95, 0.45, 0.25>]
      [0.16 rgb <0.55, 0.22, 0.32>]
      [0.35 rgb <0.16, 0.10, 0.26>]
      [1.00 rgb <0.05, 0.05, 0.14>]
    }
  }
  // banks of storm cloud: lit warm from below near the horizon, heavy and
  // dark higher up
  pigment {
    gradient y
    pigment_map {
      [0.00 wrinkles turbulence 0.6 octaves 5 lambda 2.4
        color_map {
          [0.00 rgbt <0.20, 0.10, 0.16, 0.0>]
          [0.35 rgbt <0.40, 0.18, 0.22, 0.1>]
          [0.55 rgbt <0.95, 0.50, 0.32, 0.35>]
          [0.62 rgbt <1, 0.7, 0.4, 1>]
          [1.00 rgbt <1, 1, 1, 1>]
        }
        scale <0.5, 0.09, 0.25> translate <0.3, 0.02, 0>]
      [0.30 wrinkles turbulence 0.6 octaves 5 lambda 2.4
        color_map {
          [0.00 rgbt <0.04, 0.03, 0.07, 0.0>]
          [0.50 rgbt <0.10, 0.07, 0.13, 0.0>]
          [0.60 rgbt <0.30, 0.16, 0.22, 0.1>]
          [0.66 rgbt <0.85, 0.45, 0.32, 0.5>]
          [0.70 rgbt <1, 0.7, 0.4, 1>]
          [1.00 rgbt <1, 1, 1, 1>]
        }
        scale <0.5, 0.09, 0.25> translate <0.3, 0.02, 0>]
    }
  }
}

// the sun itself, a soft disc low over the water
disc {
  <0, 0, 0>, <0, 0, -1>, 40
  pigment { rgbt <1.0, 0.85, 0.55, 0> }
  finish { ambient 0 diffuse 0 emission 2.0 }
  no_shadow
  translate <-260, 70, 900>
}

// the haze of light around it
disc {
  <0, 0, 0>, <0, 0, -1>, 240
  pigment { spherical color_map { [0 rgbt <1, 0.7, 0.4, 1>] [0.6 rgbt <1, 0.72, 0.42, 0.85>] [1 rgbt <1, 0.8, 0.5, 0.45>] } scale 240 }
  finish { ambient 0 diffuse 0 emission 1 }
  no_shadow
  translate <-260, 70, 890>
}

// sea
plane {
  y, 0
  texture {
    pigment { rgb <0.03, 0.07, 0.12> }
    normal { waves 0.45 frequency 1.2 scale <6, 1, 2> turbulence 0.4 }
    finish { ambient 0 diffuse 0.3 specular 0.7 roughness 0.004 reflection { 0.15, 0.75 fresnel on } }
  }
  interior { ior 1.33 }
}

// the cliff: a headland with steep, broken sides and a flat top where the
// castle stands; outside its rim the height is zero, under the water
#declare CliffRim = function(x, y) {
  0.36 - sqrt(pow(x - 0.62, 2) + pow((y - 0.55) * 1.3, 2))
  + 0.09 * QorNoise(x * 6, 0, y * 6) + 0.035 * QorNoise(x * 19, 2, y * 19)
  + 0.02 * QorNoise(x * 47, 5, y * 47) - 0.07
}
#declare CliffShape = function(x, y) {
  select(CliffRim(x, y), 0,
         min(1, 0.35 + CliffRim(x, y) * 5) * (0.5 + 0.5 * min(1, max(0, (x - 0.365) * 5)))
         * (0.94 + 0.06 * QorNoise(x * 45, 1, y * 45)))
}
height_field {
  function 300, 300 { CliffShape(x, y) }
  translate <-0.5, 0, -0.5>
  scale <90, 26, 60>
  translate <8.8, -1, 24>
  texture {
    pigment {
      gradient y
      color_map {
        [0.00 rgb <0.07, 0.06, 0.08>]
        [0.150 rgb <0.07, 0.06, 0.08>]
        [0.160 rgb <0.55, 0.50, 0.55>]
        [0.175 rgb <0.35, 0.30, 0.35>]
        [0.190 rgb <0.08, 0.07, 0.09>]
        [0.62 rgb <0.22, 0.17, 0.16>]
        [0.86 rgb <0.30, 0.24, 0.19>]
        [0.90 rgb <0.16, 0.22, 0.10>]
        [1.00 rgb <0.14, 0.20, 0.08>]
      }
      turbulence 0.05
      scale 30
      translate -5 * y
    }
    normal { average normal_map {
      [1 granite 0.5 scale 1.5]
      [1 crackle 0.8 scale <2, 4, 2> turbulence 0.3]
    } }
    finish { ambient 0 diffuse 0.85 }
  }
}

object { Castle scale 1.4 rotate y * 25 translate <19, 21.5, 18> }

// two sea stacks break up the water in front of the sun
#declare Stack = height_field {
  function 64, 64 { max(0, 0.5 - sqrt(pow(x - 0.5, 2) + pow(y - 0.5, 2)) + 0.12 * QorNoise(x * 8, 4, y * 8)) * 2 }
  translate <-0.5, 0, -0.5>
  texture { pigment { rgb <0.09, 0.08, 0.1> } normal { granite 0.6 scale 0.3 } finish { ambient 0 diffuse 0.7 } }
}
object { Stack scale <9, 9, 7> translate <-30, -1, 60> }
object { Stack scale <5, 4, 4> translate <-19, -1, 50> }
