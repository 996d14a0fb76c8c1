// The world map: the land of Qor seen from high above, lit from the
// north-west by a warm, low sun that gives mountains long shadows, toned
// like an old painted map with a dark edge.
#include "land.inc"

camera {
  orthographic
  location <0, 40, -8>
  look_at <0, 0, 0>
  right x * 31
  up y * 31 * Height / Width
}
light_source { <-200, 160, 140> color rgb <1.25, 1.05, 0.8> area_light <8, 0, 0>, <0, 0, 8>, 2, 2 adaptive 0 }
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
