// SPDX-License-Identifier: CC-BY-SA-4.0
// The temple: a vaulted stone hall with two rows of columns leading to an
// altar under a tall window of coloured glass; a golden sun disc above the
// altar, candles, and a shaft of light falling across the floor.
// a window over the full-screen picture: calm materials pack small
#version 3.7;
#declare QorCalm = 1;
#include "town.inc"

QorCamera(<0, 1.8, -1>, <0, 3.0, 12>, 58)

// the window's light, falling steeply onto the nave
light_source { <0, 9, 14> color rgb <1.0, 0.85, 0.6> spotlight point_at <0, 0, 6> radius 14 falloff 22
  area_light <1.2, 0, 0>, <0, 1.2, 0>, 2, 2 adaptive 0 }
light_source { <0, 1.6, 10.5> color rgb <0.9, 0.55, 0.25> fade_distance 2 fade_power 2 }
light_source { <0, 5, -3> color rgb <0.14, 0.14, 0.2> shadowless }

#declare TempleStone = texture {
  QorAshlar(<0.60, 0.55, 0.48>, <0.8, 0.4>)
  finish { ambient 0 diffuse 0.8 }
}
#declare Marble = texture {
  pigment {
    checker
    pigment { marble turbulence 0.6 QorGrainMap(<0.72, 0.66, 0.56>, <0.60, 0.54, 0.46>) scale 0.4 }
    pigment { marble turbulence 0.6 QorGrainMap(<0.35, 0.20, 0.14>, <0.28, 0.15, 0.11>) scale 0.4 }
    scale 1.0
  }
  finish { ambient 0 diffuse 0.8 specular 0.4 roughness 0.02 reflection 0.08 }
}
#declare TempleGold = texture {
  pigment { rgb <0.95, 0.68, 0.25> }
  finish { ambient 0 diffuse 0.5 specular 0.8 roughness 0.01 metallic reflection { 0.3 metallic } }
}

plane { y, 0 texture { Marble } }
difference {
  union {
    plane { x, -4.5 texture { TempleStone rotate y * 90 } }
    plane { -x, -4.5 texture { TempleStone rotate y * 90 } }
    plane { -z, -13 texture { TempleStone } }
  }
  // the window: a tall lancet in the back wall
  union { box { <-1.1, 3.2, 12>, <1.1, 7.0, 14> } cylinder { <0, 7.0, 12>, <0, 7.0, 14>, 1.1 } }
}
// the vault, a half cylinder along the nave
difference {
  cylinder { <0, 6.5, -2>, <0, 6.5, 14>, 4.8 }
  cylinder { <0, 6.5, -3>, <0, 6.5, 15>, 4.5 }
  plane { y, 6.5 }
  texture { TempleStone }
}

// coloured glass: a pattern of red, blue and gold panes behind lead lines
box {
  <-1.2, 3.1, 13.4>, <1.2, 8.3, 13.5>
  texture {
    pigment {
      cells
      color_map {
        [0.00 rgb <0.50, 0.04, 0.03>]
        [0.35 rgb <0.05, 0.12, 0.55>]
        [0.55 rgb <0.85, 0.55, 0.10>]
        [0.75 rgb <0.08, 0.28, 0.50>]
        [1.00 rgb <0.55, 0.08, 0.04>]
      }
      scale 0.3
    }
    finish { ambient 0 diffuse 0 emission 1.1 }
  }
}
#for (Y, 3.4, 8.2, 0.3)
  box { <-1.2, Y - 0.015, 13.38>, <1.2, Y + 0.015, 13.39> pigment { rgb 0.03 } }
#end
#for (X, -0.9, 0.9, 0.3)
  box { <X - 0.015, 3.1, 13.38>, <X + 0.015, 8.3, 13.39> pigment { rgb 0.03 } }
#end

// two rows of columns
#macro Column(P)
  union {
    cylinder { <0, 0.4, 0>, <0, 5.6, 0>, 0.32 }
    box { <-0.45, 0, -0.45>, <0.45, 0.4, 0.45> }
    box { <-0.45, 5.6, -0.45>, <0.45, 6.0, 0.45> }
    texture { TempleStone }
    translate P
  }
#end
#for (Z, 1, 12, 2.4)
  Column(<-2.8, 0, Z>)
  Column(<2.8, 0, Z>)
#end
box { <-3.25, 6.0, -1>, <-2.35, 6.5, 13> texture { TempleStone } }
box { <2.35, 6.0, -1>, <3.25, 6.5, 13> texture { TempleStone } }

// the altar with its cloth, candles and the golden sun disc above
union {
  box { <-1.4, 0, 10.6>, <1.4, 0.25, 12> texture { TempleStone } }
  box { <-1.1, 0.25, 10.9>, <1.1, 1.2, 11.7> texture { TempleStone } }
  box { <-1.12, 0.7, 10.88>, <1.12, 1.21, 11.72> texture { pigment { rgb <0.55, 0.06, 0.05> } finish { ambient 0 diffuse 0.8 } } }
  box { <-0.25, 0.7, 10.87>, <0.25, 1.21, 10.88> texture { TempleGold } }
}
#for (X, -0.9, 0.91, 0.45)
  Candle(<X, 1.21, 11.3>)
#end
union {
  cylinder { <0, 0, -0.05>, <0, 0, 0.05>, 0.7 }
  #for (A, 0, 359, 30)
    cone { <0.6, 0, 0>, 0.14, <1.2, 0, 0>, 0 rotate z * A }
  #end
  texture { TempleGold }
  translate <0, 2.6, 11.8>
}
// tall candle stands either side
#for (S, -1, 1, 2)
  union {
    cylinder { <0, 0, 0>, <0, 1.4, 0>, 0.05 texture { TempleGold } }
    cylinder { <0, 1.4, 0>, <0, 1.45, 0>, 0.16 texture { TempleGold } }
    Candle(<0, 1.45, 0>)
    translate <S * 1.9, 0, 10.8>
  }
#end

// the shaft of window light, a faint glowing slab in the air
box {
  <-0.9, 0, -0.4>, <0.9, 11, 0.4>
  hollow
  texture { pigment { rgbt <1, 0.85, 0.6, 0.93> } finish { ambient 0 diffuse 0 emission 0.6 } }
  no_shadow
  rotate x * -32
  translate <0, 0, 7.2>
}
