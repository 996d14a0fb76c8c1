// A crypt of the dungeon: a stone sarcophagus with its lid pushed aside,
// candles burning at its head, bones on the floor, in a vaulted niche.
#include "dungeon.inc"

QorCamera(<-1.9, 2.5, -2.3>, <0.0, 0.55, 2.3>, 58)

light_source { <-0.9, 1.35, 3.1> color rgb <1.6, 0.85, 0.35> fade_distance 1.1 fade_power 2 area_light <0.2, 0, 0>, <0, 0.2, 0>, 2, 2 adaptive 0 }
light_source { <1.0, 1.35, 3.1> color rgb <1.3, 0.7, 0.3> fade_distance 1.0 fade_power 2 }
light_source { <-3, 3, -3> color rgb <0.10, 0.12, 0.22> shadowless }
// a torch on the left wall, out of view, lights the front of the tomb
light_source { <-2.3, 2.2, 0.2> color rgb <0.8, 0.45, 0.2> fade_distance 1.2 fade_power 2 }

plane { y, 0 texture { DungeonFloor } }
plane { -z, -4 texture { DungeonStone scale 0.6 } }
plane { x, -2.6 texture { DungeonStone scale 0.6 } }
plane { -x, -2.6 texture { DungeonStone scale 0.6 } }

#declare CarvedStone = texture {
  pigment { granite color_map { [0 rgb <0.34, 0.32, 0.29>] [1 rgb <0.44, 0.41, 0.36>] } scale 0.6 }
  normal { granite 0.2 scale 0.2 }
  finish { ambient 0 diffuse 0.85 }
}

// the sarcophagus, its dark inside and the lid pushed askew
union {
  difference {
    box { <-0.6, 0, 0>, <0.6, 0.85, 2.3> }
    box { <-0.48, 0.15, 0.12>, <0.48, 1, 2.18> }
    texture { CarvedStone }
  }
  box { <-0.62, 0, -0.02>, <0.62, 0.12, 2.32> texture { CarvedStone } }
  // carved bands along the side
  #for (Z, 0.3, 2.1, 0.6)
    box { <-0.63, 0.2, Z - 0.05>, <-0.6, 0.7, Z + 0.05> texture { CarvedStone } }
  #end
  box { <-0.47, 0.14, 0.13>, <0.47, 0.16, 2.17> pigment { rgb 0.01 } }
  // the lid with the carved figure of the one who lay here
  union {
    box { <-0.66, 0, -0.05>, <0.66, 0.14, 2.35> }
    sphere { <0, 0.14, 2.0>, 0.17 scale <1, 0.8, 1> translate <0, 0.03, 0> }
    cylinder { <0, 0.2, 0.25>, <0, 0.2, 1.75>, 0.24 scale <1, 0.55, 1> translate <0, 0.06, 0> }
    box { <-0.09, 0.14, 1.1>, <0.09, 0.45, 1.25> }
    box { <-0.03, 0.14, 0.4>, <0.03, 0.3, 1.5> }
    texture { CarvedStone }
    rotate y * 14 translate <0.55, 0.85, -0.15> }
  // a plinth under it
  box { <-0.75, 0, -0.15>, <0.75, 0.06, 2.45> texture { CarvedStone } }
  translate <-0.2, 0, 1.4>
}
// a hand of bones over the edge
union {
  cylinder { <-0.6, 0.82, 2.2>, <-0.85, 0.55, 2.0>, 0.025 }
  sphere { <-0.88, 0.5, 2.0>, 0.045 }
  #for (I, 0, 3)
    cylinder { <-0.88, 0.5, 2.0>, <-0.94, 0.38, 1.95 + I * 0.035>, 0.01 }
  #end
  texture { pigment { rgb <0.75, 0.70, 0.56> } finish { ambient 0 diffuse 0.8 } }
}

// candles at the head
#macro CryptCandle(P, H)
  union {
    cylinder { <0, 0, 0>, <0, H, 0>, 0.05 texture { pigment { rgb <0.85, 0.80, 0.66> } finish { ambient 0 diffuse 0.8 } } }
    sphere { 0, 0.03 scale <1, 2.2, 1> translate <0, H + 0.07, 0>
      texture { pigment { rgb <1, 0.7, 0.25> } finish { ambient 0 diffuse 0 emission 1.3 } } no_shadow }
    translate P
  }
#end
CryptCandle(<-0.9, 0, 3.3>, 1.2)
CryptCandle(<-0.75, 0, 3.5>, 0.9)
CryptCandle(<1.0, 0, 3.2>, 1.1)
CryptCandle(<0.85, 0, 3.45>, 0.75)

// a skull and bones at the foot
#declare Bone = texture { pigment { rgb <0.75, 0.70, 0.56> } finish { ambient 0 diffuse 0.8 } }
union {
  difference {
    sphere { <0.9, 0.14, 0.7>, 0.14 scale <1, 0.9, 1.1> }
    sphere { <0.85, 0.15, 0.57>, 0.04 }
    sphere { <0.95, 0.15, 0.57>, 0.04 }
  }
  cylinder { <0.5, 0.03, 0.5>, <1.0, 0.03, 0.2>, 0.03 }
  cylinder { <1.3, 0.03, 0.9>, <1.1, 0.03, 0.3>, 0.03 }
  texture { Bone }
}
