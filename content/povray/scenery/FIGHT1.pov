// SPDX-License-Identifier: CC-BY-SA-4.0
// The combat arena: a courtyard of square flagstones seen from above at an
// angle, every stone one square of the battle grid, walled by ruined
// masonry with torches, in late sun. The floor in the middle is kept clear
// for the fighters that are set onto it.
#version 3.7;
#include "common.inc"

QorCamera(<0, 13, -12.5>, <0, 0, 1.6>, 56)

light_source { <-70, 55, 10> color rgb <1.45, 1.2, 0.9> area_light <5, 0, 0>, <0, 0, 5>, 2, 2 adaptive 0 }
light_source { <40, 50, -60> color rgb <0.10, 0.11, 0.18> shadowless }

// flagstones: each unit square its own shade, with dark joints on the
// integer lines that draw the grid
#declare Joint = function(x, z) { min(abs(x - floor(x + 0.5)), abs(z - floor(z + 0.5))) }
// outside the walls: dark turf
plane { y, -0.01 texture { pigment { granite color_map { [0 rgb <0.06, 0.10, 0.03>] [1 rgb <0.14, 0.20, 0.06>] } scale 0.5 } finish { ambient 0 diffuse 0.8 } } }
box {
  <-12, -1, -14>, <12, 0, 10>
  texture {
    pigment {
      function { min(1, Joint(x, z) * 14) }
      pigment_map {
        [0.00 rgb <0.05, 0.04, 0.04>]
        [0.45 rgb <0.14, 0.12, 0.10>]
        [0.70 cells color_map { [0 rgb <0.24, 0.18, 0.14>] [0.4 rgb <0.36, 0.27, 0.19>] [0.8 rgb <0.42, 0.32, 0.22>] [1 rgb <0.30, 0.30, 0.18>] } ]
        [1.00 cells color_map { [0 rgb <0.26, 0.20, 0.15>] [0.4 rgb <0.39, 0.29, 0.20>] [0.8 rgb <0.45, 0.35, 0.24>] [1 rgb <0.32, 0.32, 0.19>] } ]
      }
      translate <0.5, 0, 0.5>
      scale 1.6
    }
    normal { average normal_map { [1 granite 0.2 scale 0.3] [1 crackle 0.25 scale 0.8] } }
    finish { ambient 0 diffuse 0.85 specular 0.05 }
  }
}
#declare Rng = seed(4242);

#declare WallStone = texture {
  QorAshlar(<0.50, 0.40, 0.30>, <0.8, 0.4>)
  finish { ambient 0 diffuse 0.8 }
}

// the far wall with battlements, broken in places
#for (X, -16, 16, 1)
  #local H = 2.4 + (rand(Rng) - 0.5) * 0.5 - (abs(X - 5) < 2) * 1.2;
  box { <X - 0.5, 0, 9.5>, <X + 0.5, H, 10.5> texture { WallStone } }
  #if (mod(X + 20, 2) = 0 & H > 2)
    box { <X - 0.4, H, 9.6>, <X + 0.4, H + 0.5, 10.4> texture { WallStone } }
  #end
#end
// the side walls, running towards the viewer
#for (Z, -6, 10, 1)
  box { <-12.5, 0, Z - 0.5>, <-11.5, 2.2 + (rand(Rng) - 0.5) * 0.4, Z + 0.5> texture { WallStone } }
  box { <11.5, 0, Z - 0.5>, <12.5, 2.2 + (rand(Rng) - 0.5) * 0.4, Z + 0.5> texture { WallStone } }
#end

// torches on the far wall
#macro Torch(P)
  union {
    cylinder { <0, 0, 0>, <0, 0.5, -0.2>, 0.05 texture { pigment { rgb <0.25, 0.14, 0.06> } finish { ambient 0 diffuse 0.8 } } }
    sphere { <0, 0.62, -0.24>, 0.1 scale <1, 1.6, 1> translate <0, -0.3, 0>
      texture { pigment { rgb <1, 0.6, 0.15> } finish { ambient 0 diffuse 0 emission 1.2 } } no_shadow }
    translate P
  }
#end
Torch(<-8, 1.5, 9.45>)
Torch(<1, 1.5, 9.45>)
Torch(<7.2, 1.5, 9.45>)

// fallen column drums and a broken column on the right, out of the
// fighters' squares
#declare ColumnStone = texture {
  pigment { granite color_map { [0 rgb <0.44, 0.38, 0.30>] [1 rgb <0.56, 0.48, 0.38>] } scale 0.8 }
  finish { ambient 0 diffuse 0.8 }
}
cylinder { <7.5, 0, 4.5>, <7.5, 3.2, 4.5>, 0.5 texture { ColumnStone } }
box { <6.9, 0, 3.9>, <8.1, 0.3, 5.1> texture { ColumnStone } }
cylinder { <6.5, 0.45, 0.6>, <7.9, 0.45, 1.4>, 0.45 texture { ColumnStone } }
cylinder { <8.9, 0, -2.5>, <8.9, 0.7, -2.5>, 0.5 texture { ColumnStone } }
cylinder { <-8.0, 0, 5.5>, <-8.0, 2.4, 5.5>, 0.5 texture { ColumnStone } }
box { <-8.6, 0, 4.9>, <-7.4, 0.3, 6.1> texture { ColumnStone } }

// crates on the right by the wall
#macro Crate(P, A)
  box { <-0.45, 0, -0.45>, <0.45, 0.9, 0.45>
    texture { pigment { wood color_map { [0 rgb <0.35, 0.22, 0.10>] [1 rgb <0.45, 0.3, 0.15>] } turbulence 0.1 scale 0.08 }
              finish { ambient 0 diffuse 0.8 } }
    rotate y * A translate P }
#end
Crate(<10.4, 0, 7.5>, 10)
Crate(<10.5, 0, 6.4>, -5)
Crate(<10.4, 0.9, 7.0>, 25)

// rubble along the walls
#for (I, 0, 40)
  #local Side = rand(Rng);
  #local P = <-11.2 + rand(Rng) * 0.8, 0, -5 + rand(Rng) * 14>;
  #if (Side > 0.5) #local P = <-10 + rand(Rng) * 20, 0, 8.8 + rand(Rng) * 0.6>; #end
  sphere { 0, 0.12 + rand(Rng) * 0.12 scale <1.3, 0.6, 1> rotate y * rand(Rng) * 180 translate P texture { WallStone } }
#end

// banners of the house hanging on the far wall
#macro Banner(X)
  union {
    box { <-0.45, -1.5, 0>, <0.45, 0, 0.04>
      texture { pigment { rgb <0.50, 0.06, 0.05> } normal { gradient x 0.4 scale 0.3 } finish { ambient 0 diffuse 0.85 } } }
    prism { 0, 0.04, 4, <-0.45, -1.5>, <0.45, -1.5>, <0, -1.9>, <-0.45, -1.5>
      rotate -x * 90 texture { pigment { rgb <0.50, 0.06, 0.05> } finish { ambient 0 diffuse 0.85 } } }
    box { <-0.12, -1.0, -0.01>, <0.12, -0.45, 0.0> texture { pigment { rgb <0.9, 0.66, 0.22> } finish { ambient 0 diffuse 0.8 specular 0.5 } } }
    cylinder { <-0.55, 0, 0.02>, <0.55, 0, 0.02>, 0.04 texture { pigment { rgb <0.25, 0.14, 0.06> } } }
    translate <X, 2.3, 9.42>
  }
#end
Banner(-3.5)
Banner(9.5)
