// SPDX-License-Identifier: CC-BY-SA-4.0
// A crypt of the dungeon: the tomb of a knight whose stone figure lies on
// the lid with a sword, tall candles burning at its head, a skull at its
// foot, under a shaft of cold light from a grate above.
// a window over the full-screen picture: calm materials pack small
#version 3.7;
#declare QorCalm = 1;
#include "dungeon.inc"

QorCamera(<1.2, 2.2, -2.7>, <0, 0.75, 1.7>, 52)

light_source { <-0.85, 1.75, 2.9> color rgb <1.15, 0.62, 0.25> fade_distance 1.0 fade_power 2 }
light_source { <0.85, 1.75, 2.9> color rgb <1.15, 0.62, 0.25> fade_distance 1.0 fade_power 2 }
// cold daylight through a grate in the vault
light_source { <0.2, 8, 1.2> color rgb <0.45, 0.55, 0.8> spotlight point_at <0, 0, 1.3> radius 7 falloff 16
  area_light <0.6, 0, 0>, <0, 0, 0.6>, 2, 2 adaptive 0 }
light_source { <2, 2.5, -3> color rgb <0.06, 0.07, 0.12> shadowless }

plane { y, 0 texture { DungeonFloor scale 0.6 } }
plane { -z, -3.6 texture { DungeonStone scale 0.55 } }
plane { x, -2.2 texture { DungeonStone scale 0.55 } }
plane { -x, -2.2 texture { DungeonStone scale 0.55 } }

#declare CarvedStone = texture {
  pigment { granite QorGrainMap(<0.36, 0.34, 0.31>, <0.46, 0.43, 0.38>) scale 0.6 }
  finish { ambient 0 diffuse 0.85 }
}

// the tomb: plinth, chest with carved arcades, lid with the knight
union {
  box { <-0.7, 0, -0.1>, <0.7, 0.08, 2.5> }
  box { <-0.55, 0.08, 0>, <0.55, 0.8, 2.4> }
  box { <-0.62, 0.8, -0.06>, <0.62, 0.92, 2.46> }
  // arcades on the sides and the foot
  #for (Z, 0.3, 2.2, 0.45)
    #for (S, -1, 1, 2)
      union {
        box { <-0.02, 0.2, -0.13>, <0.02, 0.52, 0.13> }
        cylinder { <-0.02, 0.52, 0>, <0.02, 0.52, 0>, 0.13 }
        pigment { rgb <0.07, 0.06, 0.05> }
        translate <S * 0.55, 0, Z>
      }
    #end
  #end
  #for (X, -0.3, 0.31, 0.3)
    union {
      box { <-0.12, 0.2, -0.02>, <0.12, 0.52, 0.02> }
      cylinder { <0, 0.52, -0.02>, <0, 0.52, 0.02>, 0.12 }
      pigment { rgb <0.07, 0.06, 0.05> }
      translate <X, 0, 0>
    }
  #end
  // the knight: head on a cushion, body, feet, and a sword held on the breast
  box { <-0.25, 0.92, 2.0>, <0.25, 1.0, 2.35> }
  sphere { <0, 1.07, 2.12>, 0.11 }
  cylinder { <0, 0, 0.45>, <0, 0, 1.95>, 0.22 scale <1, 0.6, 1> translate <0, 0.98, 0> }
  sphere { <0, 0, 1.7>, 0.26 scale <1, 0.55, 1> translate <0, 1.02, 0> }
  box { <-0.13, 0.92, 0.3>, <-0.04, 1.08, 0.42> }
  box { <0.04, 0.92, 0.3>, <0.13, 1.08, 0.42> }
  texture { CarvedStone }
  translate <0, 0, 0.4>
}
union {
  box { <-0.025, 1.1, 0.7>, <0.025, 1.13, 1.75> }
  box { <-0.16, 1.1, 1.75>, <0.16, 1.14, 1.8> }
  cylinder { <0, 1.12, 1.8>, <0, 1.12, 1.98>, 0.025 }
  texture { CarvedStone }
  translate <0, 0, 0.4>
}

// tall iron candle stands at the head
#macro Stand(P)
  union {
    cylinder { <0, 0, 0>, <0, 1.45, 0>, 0.03 texture { DungeonIron } }
    cone { <0, 0, 0>, 0.15, <0, 0.12, 0>, 0.03 texture { DungeonIron } }
    cylinder { <0, 1.45, 0>, <0, 1.48, 0>, 0.1 texture { DungeonIron } }
    cylinder { <0, 1.48, 0>, <0, 1.7, 0>, 0.045 texture { pigment { rgb <0.85, 0.80, 0.66> } finish { ambient 0 diffuse 0.8 } } }
    sphere { 0, 0.03 scale <1, 2.2, 1> translate <0, 1.77, 0>
      texture { pigment { rgb <1, 0.72, 0.28> } finish { ambient 0 diffuse 0 emission 1.3 } } no_shadow }
    translate P
  }
#end
Stand(<-0.85, 0, 2.9>)
Stand(<0.85, 0, 2.9>)

// a skull and bones at the foot of the tomb
#declare Bone = texture { pigment { rgb <0.75, 0.70, 0.56> } finish { ambient 0 diffuse 0.8 } }
union {
  difference {
    sphere { <0, 0.12, 0>, 0.12 scale <0.9, 1, 1.1> }
    sphere { <-0.045, 0.13, -0.11>, 0.035 }
    sphere { <0.045, 0.13, -0.11>, 0.035 }
  }
  cylinder { <0.15, 0.03, -0.1>, <0.6, 0.03, 0.1>, 0.025 }
  cylinder { <-0.2, 0.03, 0.05>, <-0.45, 0.03, -0.35>, 0.025 }
  texture { Bone }
  rotate y * -25
  translate <-0.85, 0, 0.7>
}

// a carved shield on the wall behind
intersection {
  box { <-0.35, -0.3, -0.05>, <0.35, 0.35, 0.05> }
  cylinder { <-0.35, 0.35, -1>, <-0.35, 0.35, 1>, 0.7 }
  cylinder { <0.35, 0.35, -1>, <0.35, 0.35, 1>, 0.7 }
  texture { CarvedStone }
  translate <0, 2.1, 3.55>
}
