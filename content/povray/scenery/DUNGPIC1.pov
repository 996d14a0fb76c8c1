// SPDX-License-Identifier: CC-BY-SA-4.0
// A treasure vault: an iron-bound chest standing open, spilling gold coins,
// with a jewelled crown resting on the hoard, in torchlight against the
// dark blocks of the vault.
// a window over the full-screen picture: calm materials pack small
#version 3.7;
#declare QorCalm = 1;
#include "dungeon.inc"

QorCamera(<0.3, 1.55, -2.2>, <0, 0.55, 0.6>, 50)

light_source { <-1.2, 2.4, -1.4> color rgb <1.9, 1.2, 0.6> fade_distance 2.4 fade_power 2 area_light <0.3, 0, 0>, <0, 0.3, 0>, 2, 2 adaptive 0 }
light_source { <1.8, 1.6, 0.4> color rgb <0.25, 0.3, 0.5> fade_distance 2 fade_power 2 }

plane { y, 0 texture { DungeonFloor scale 0.7 } }
plane { -z, -3.4 texture { DungeonStone scale 0.7 } }

#declare Rng = seed(9137);

// the chest: body, iron bands, and the lid thrown back
union {
  difference {
    box { <-0.7, 0, -0.4>, <0.7, 0.6, 0.4> }
    box { <-0.64, 0.06, -0.34>, <0.64, 0.7, 0.34> }
    texture { DungeonWood }
  }
  #for (X, -0.55, 0.56, 0.55)
    box { <X - 0.05, -0.01, -0.41>, <X + 0.05, 0.61, 0.41> texture { DungeonIron } }
  #end
  box { <-0.08, 0.4, -0.42>, <0.08, 0.56, -0.40> texture { DungeonGold } }
  union {
    intersection {
      cylinder { <-0.7, 0, 0>, <0.7, 0, 0>, 0.4 }
      plane { -y, 0 }
      plane { x, 0.7 }
    }
    #for (X, -0.55, 0.56, 0.55)
      intersection { cylinder { <X - 0.05, 0, 0>, <X + 0.05, 0, 0>, 0.41 } plane { -y, 0 } texture { DungeonIron } }
    #end
    texture { DungeonWood }
    rotate x * -105
    translate <0, 0.6, 0.4>
  }
  translate <0, 0, 0.5>
}

// the hoard of coins: a mound inside the chest and a spill on the floor
#declare Coin = cylinder { <0, 0, 0>, <0, 0.012, 0>, 0.045 texture { DungeonGold } }
#for (I, 0, 260)
  #local A = rand(Rng) * 2 * pi;
  #local R = sqrt(rand(Rng));
  #local X = sin(A) * R * 0.6;
  #local Z = cos(A) * R * 0.3;
  object { Coin rotate <rand(Rng) * 50 - 25, 0, rand(Rng) * 50 - 25>
    translate <X, 0.55 + 0.12 * (1 - R * R), Z + 0.5> }
#end
#for (I, 0, 220)
  #local X = (rand(Rng) - 0.5) * 1.3;
  #local Z = -0.1 - rand(Rng) * 0.5 * (1 - abs(X) / 1.1);
  object { Coin rotate <rand(Rng) * 30 - 15, 0, rand(Rng) * 30 - 15>
    translate <X, 0.006 + rand(Rng) * 0.05 * max(0, 1 + Z * 1.2), Z> }
#end

// the crown on top of the hoard, with red and blue stones
union {
  difference {
    cylinder { <0, 0, 0>, <0, 0.16, 0>, 0.16 }
    cylinder { <0, -0.1, 0>, <0, 0.3, 0>, 0.145 }
  }
  #for (A, 0, 359, 45)
    cone { <0, 0.16, -0.155>, 0.035, <0, 0.27, -0.155>, 0 rotate y * A }
    sphere { <0, 0.28, -0.155>, 0.014 rotate y * A }
  #end
  texture { DungeonGold }
  rotate <-12, 20, 6>
  translate <0.1, 0.66, 0.45>
}
#for (A, 0, 359, 90)
  sphere { <0, 0.08, -0.162>, 0.025
    texture { pigment { rgb <0.7, 0.04, 0.05> } finish { ambient 0 diffuse 0.6 specular 0.9 roughness 0.005 reflection 0.2 } }
    rotate y * A rotate <-12, 20, 6> translate <0.1, 0.66, 0.45> }
  sphere { <0, 0.08, -0.162>, 0.02
    texture { pigment { rgb <0.08, 0.2, 0.75> } finish { ambient 0 diffuse 0.6 specular 0.9 roughness 0.005 reflection 0.2 } }
    rotate y * (A + 45) rotate <-12, 20, 6> translate <0.1, 0.66, 0.45> }
#end

// a goblet and a sword beside the chest
union {
  cylinder { <0, 0, 0>, <0, 0.02, 0>, 0.07 }
  cylinder { <0, 0, 0>, <0, 0.14, 0>, 0.015 }
  difference { sphere { <0, 0.2, 0>, 0.07 } sphere { <0, 0.22, 0>, 0.06 } plane { y, 0.2 inverse } }
  texture { DungeonGold }
  translate <-0.95, 0, -0.1>
}
union {
  box { <-0.02, 0, -0.03>, <0.02, 0.9, 0.03> texture { pigment { rgb <0.7, 0.72, 0.78> } finish { ambient 0 diffuse 0.4 specular 0.8 metallic reflection 0.3 } } }
  box { <-0.14, 0.9, -0.03>, <0.14, 0.94, 0.03> texture { DungeonGold } }
  cylinder { <0, 0.94, 0>, <0, 1.1, 0>, 0.02 texture { DungeonWood } }
  sphere { <0, 1.12, 0>, 0.035 texture { DungeonGold } }
  rotate z * -18
  translate <0.95, 0, 0.7>
}
