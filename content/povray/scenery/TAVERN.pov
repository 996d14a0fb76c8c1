// SPDX-License-Identifier: CC-BY-SA-4.0
// The tavern: a low room of oak beams, a fire burning in a stone hearth at
// the back, a lantern overhead, a table with tankards and a candle in front.
// a window over the full-screen picture: calm materials pack small
#version 3.7;
#declare QorCalm = 1;
#include "town.inc"

QorCamera(<0.6, 1.7, -0.5>, <-0.2, 1.3, 6>, 58)

// firelight from the hearth, a candle on the table and a dim window
light_source { <-1.2, 0.7, 5.9> color rgb <1.8, 0.9, 0.35> fade_distance 3 fade_power 2 area_light <0.6, 0, 0>, <0, 0.4, 0>, 2, 2 adaptive 0 }
light_source { <0.6, 1.25, 2.6> color rgb <0.9, 0.6, 0.3> fade_distance 1.5 fade_power 2 }
light_source { <3, 2.5, -1> color rgb <0.26, 0.2, 0.18> shadowless }

TownRoom(3, 7, 2.8, Limewash, Planks, box { <-3.5, 1.2, 3.4>, <-2.5, 2.1, 4.2> })

// hearth of stone with a fire and a black opening
union {
  difference {
    box { <-2.4, 0, 6.2>, <0, 2.0, 7> }
    box { <-1.9, 0.2, 6.1>, <-0.5, 1.4, 6.8> }
    texture { TownStone }
  }
  box { <-2.6, 2.0, 6.0>, <0.2, 2.2, 7> texture { Oak } }
  box { <-1.9, 0.2, 6.79>, <-0.5, 1.4, 6.81> pigment { rgb 0.02 } }
}
// logs and a fire of many tongues, yellow at the heart, red at the edges
cylinder { <-1.75, 0.3, 6.5>, <-0.65, 0.3, 6.4>, 0.07 texture { Oak } }
cylinder { <-1.7, 0.3, 6.35>, <-0.7, 0.3, 6.6>, 0.07 texture { Oak } }
#declare FireRng = seed(77);
#for (I, 0, 8)
  #local X = -1.55 + I * 0.1 + (rand(FireRng) - 0.5) * 0.06;
  #local S = 0.08 + rand(FireRng) * 0.1;
  #local Z = 6.42 + rand(FireRng) * 0.2;
  // an orange tongue around a small yellow heart
  sphere { 0, 1 scale <0.35, 1.6, 0.3> * S
    texture { pigment { rgb <0.95, 0.32, 0.05> } finish { ambient 0 diffuse 0 emission 1 } }
    no_shadow translate <X, 0.38 + S * 1.4, Z> }
  sphere { 0, 1 scale <0.22, 0.8, 0.2> * S
    texture { pigment { rgb <1.0, 0.8, 0.3> } finish { ambient 0 diffuse 0 emission 1 } }
    no_shadow translate <X, 0.38 + S * 0.7, Z - 0.03> }
#end
// the sooty back of the hearth glows with the fire
box { <-1.9, 0.2, 6.78>, <-0.5, 1.1, 6.79> texture { pigment { gradient y color_map { [0 rgb <0.6, 0.2, 0.04>] [1 rgb <0.05, 0.02, 0.01>] } scale 0.9 translate 0.2 * y } finish { ambient 0 diffuse 0 emission 1 } } }
// the table with two tankards, a plate and a candle
union {
  box { <-0.2, 0.75, 1.8>, <1.6, 0.82, 3.2> }
  box { <-0.1, 0, 1.9>, <0.0, 0.75, 2.0> }
  box { <1.4, 0, 1.9>, <1.5, 0.75, 2.0> }
  box { <-0.1, 0, 3.0>, <0.0, 0.75, 3.1> }
  box { <1.4, 0, 3.0>, <1.5, 0.75, 3.1> }
  texture { Oak }
}
#macro Tankard(P)
  union {
    difference { cylinder { <0, 0, 0>, <0, 0.2, 0>, 0.08 } cylinder { <0, 0.02, 0>, <0, 0.3, 0>, 0.065 } }
    torus { 0.05, 0.012 rotate x * 90 translate <0.09, 0.1, 0> }
    texture { pigment { rgb <0.55, 0.52, 0.5> } finish { ambient 0 diffuse 0.5 specular 0.7 roughness 0.02 metallic reflection 0.1 } }
    translate P
  }
#end
Tankard(<0.3, 0.82, 2.2>)
Tankard(<1.1, 0.82, 2.8>)
cylinder { <0.9, 0.82, 2.2>, <0.9, 0.84, 2.2>, 0.16 texture { pigment { rgb <0.75, 0.7, 0.6> } finish { ambient 0 diffuse 0.8 specular 0.3 } } }
Candle(<0.6, 0.82, 2.6>)

// benches
box { <-0.2, 0.42, 1.2>, <1.6, 0.48, 1.5> texture { Oak } }
box { <-0.2, 0, 1.25>, <-0.1, 0.42, 1.45> texture { Oak } }
box { <1.5, 0, 1.25>, <1.6, 0.42, 1.45> texture { Oak } }

// barrels stacked on the right
#macro Cask(P)
  union {
    intersection { sphere { 0, 0.5 scale <1.15, 1, 1> } box { <-0.45, -1, -1>, <0.45, 1, 1> } texture { Oak } }
    torus { 0.43, 0.02 rotate z * 90 translate 0.3 * x pigment { rgb 0.06 } }
    torus { 0.43, 0.02 rotate z * 90 translate -0.3 * x pigment { rgb 0.06 } }
    rotate y * 90
    translate P
  }
#end
Cask(<2.45, 0.45, 5.4>)
Cask(<2.45, 0.45, 4.4>)
Cask(<2.45, 1.3, 4.9>)

// a window on the left wall with evening sky
box { <-3.3, 1.2, 3.4>, <-3.25, 2.1, 4.2> texture { pigment { rgb <0.35, 0.45, 0.65> } finish { ambient 0 diffuse 0 emission 0.9 } } }
box { <-3.0, 1.63, 3.4>, <-2.95, 1.67, 4.2> texture { Oak } }
box { <-3.0, 1.2, 3.78>, <-2.95, 2.1, 3.82> texture { Oak } }

// a shelf of jugs and bottles on the back wall
box { <0.6, 1.6, 6.75>, <2.2, 1.65, 7> texture { Oak } }
#declare ShelfRng = seed(5);
#for (I, 0, 5)
  #local X = 0.75 + I * 0.26;
  #if (mod(I, 2) = 0)
    union { cylinder { <0, 0, 0>, <0, 0.18, 0>, 0.07 } sphere { <0, 0.18, 0>, 0.07 } cylinder { <0, 0.18, 0>, <0, 0.3, 0>, 0.025 }
      texture { pigment { rgb <0.12, 0.25, 0.12> } finish { ambient 0 diffuse 0.5 specular 0.8 roughness 0.01 } }
      translate <X, 1.65, 6.87> }
  #else
    union { sphere { <0, 0.1, 0>, 0.1 } cylinder { <0, 0.1, 0>, <0, 0.22, 0>, 0.05 }
      texture { pigment { rgb <0.6, 0.4, 0.25> } finish { ambient 0 diffuse 0.7 specular 0.2 } }
      translate <X, 1.65, 6.87> }
  #end
#end

// a lantern hanging from a beam over the room
union {
  cylinder { <0, 0.3, 0>, <0, 0.75, 0>, 0.01 pigment { rgb 0.05 } }
  difference {
    box { <-0.12, -0.18, -0.12>, <0.12, 0.18, 0.12> }
    box { <-0.1, -0.15, -0.2>, <0.1, 0.15, 0.2> }
    box { <-0.2, -0.15, -0.1>, <0.2, 0.15, 0.1> }
    texture { pigment { rgb 0.06 } finish { ambient 0 diffuse 0.5 specular 0.4 } }
  }
  cone { <0, 0.18, 0>, 0.16, <0, 0.32, 0>, 0.02 texture { pigment { rgb 0.06 } finish { ambient 0 diffuse 0.5 specular 0.4 } } }
  sphere { 0, 0.07 scale <1, 1.5, 1> texture { pigment { rgb <1, 0.75, 0.35> } finish { ambient 0 diffuse 0 emission 1.2 } } no_shadow }
  translate <0.35, 1.8, 4.0>
}
light_source { <0.35, 1.8, 4.0> color rgb <0.9, 0.6, 0.3> fade_distance 1.4 fade_power 2 }
