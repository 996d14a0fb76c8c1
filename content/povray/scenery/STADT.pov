// SPDX-License-Identifier: CC-BY-SA-4.0
// The town: a cobbled street between half-timbered houses in late
// afternoon sun, running up to the church tower.
#version 3.7;
#include "town.inc"

QorCamera(<0.4, 1.7, -10>, <0, 3.6, 20>, 62)

light_source { <50, 200, -40> color rgb <1.5, 1.25, 0.92> area_light <6, 0, 0>, <0, 6, 0>, 2, 2 adaptive 0 }
light_source { <-40, 60, -80> color rgb <0.20, 0.22, 0.32> shadowless }
// warm light thrown back from the sunlit cobbles onto the shaded fronts
light_source { <0, 0.2, 4> color rgb <0.18, 0.14, 0.09> shadowless }

sky_sphere {
  pigment { gradient y color_map { [0 rgb <0.75, 0.80, 0.85>] [0.3 rgb <0.35, 0.52, 0.80>] [1 rgb <0.15, 0.28, 0.62>] } }
  pigment {
    bozo turbulence 0.5 octaves 4
    color_map { [0 rgbt 1] [0.55 rgbt 1] [0.7 rgbt <1, 0.96, 0.9, 0.3>] [1 rgbt <0.95, 0.92, 0.88, 0.1>] }
    scale <0.4, 0.08, 0.4>
  }
}

plane { y, 0 texture { Cobbles } }

#declare Rng = seed(1271);
// limewash tints: cream, ochre, rose, pale green, warm white
#declare Tints = array[5] { <0.86, 0.76, 0.56>, <0.85, 0.62, 0.32>, <0.82, 0.58, 0.50>, <0.66, 0.72, 0.52>, <0.90, 0.86, 0.76> }

// one house with its front at x = 0 facing -x (towards the street when
// placed on the right-hand side), W deep along z, two floors and a gable
#macro House(W, Floors, Tone)
  #local H0 = 2.6;
  #local Hf = 2.2;
  #local Over = 0.35;
  union {
    // ground floor of stone
    box { <0, 0, 0>, <5, H0, W> texture { TownStone rotate y * 90 } }
    // a door and a window
    box { <-0.05, 0, W * 0.2>, <0.02, 1.9, W * 0.2 + 0.9> texture { Oak } }
    box { <-0.05, 0.9, W * 0.6>, <0.02, 1.8, W * 0.6 + 0.8> texture { WindowDark } }
    // upper floors, each jutting out over the one below
    #local F = 0;
    #while (F < Floors)
      #local X0 = -Over * (F + 1);
      #local Y0 = H0 + Hf * F;
      box { <X0, Y0, -0.1>, <5, Y0 + Hf, W + 0.1> texture { Limewash pigment { rgb Tone } } }
      // timber frame: sill, posts and braces
      box { <X0 - 0.06, Y0, -0.1>, <X0 + 0.02, Y0 + 0.2, W + 0.1> texture { Oak } }
      box { <X0 - 0.06, Y0 + Hf - 0.15, -0.1>, <X0 + 0.02, Y0 + Hf, W + 0.1> texture { Oak } }
      #local NP = max(2, floor(W / 1.1));
      #local P = 0;
      #while (P <= NP)
        #local Z = -0.1 + (W + 0.2) * P / NP;
        box { <X0 - 0.06, Y0, Z - 0.08>, <X0 + 0.02, Y0 + Hf, Z + 0.08> texture { Oak } }
        #if (P < NP)
          #local Zn = -0.1 + (W + 0.2) * (P + 1) / NP;
          #local Zm = (Z + Zn) / 2;
          #if (rand(Rng) < 0.5)
            // a window between posts
            box { <X0 - 0.04, Y0 + 0.7, Zm - 0.3>, <X0 + 0.01, Y0 + 1.6, Zm + 0.3>
                  texture { #if (rand(Rng) < 0.25) WindowGlow #else WindowDark #end } }
            box { <X0 - 0.07, Y0 + 0.62, Zm - 0.38>, <X0 + 0.02, Y0 + 0.7, Zm + 0.38> texture { Oak } }
          #else
            // a diagonal brace
            #local L = vlength(<0, Hf - 0.35, Zn - Z>);
            box { <-0.04, -0.06, 0>, <0.04, 0.06, L>
                  rotate x * -degrees(atan2(Hf - 0.35, Zn - Z - 0.16))
                  translate <X0 - 0.05, Y0 + 0.2, Z + 0.08> texture { Oak } }
          #end
        #end
        #local P = P + 1;
      #end
      #local F = F + 1;
    #end
    // a gable facing the street, roofed with two tiled slopes
    #local Yr = H0 + Hf * Floors;
    #local Xr = -Over * Floors;
    #local Hr = W * 0.75;
    #local Half = W / 2 + 0.3;
    #local Ang = degrees(atan2(Hr, Half));
    #local Len = vlength(<0, Hr, Half>) + 0.1;
    prism {
      linear_sweep linear_spline -5, -Xr, 4,
      <Yr, -0.1>, <Yr, W + 0.1>, <Yr + Hr * (W / 2 + 0.1) / Half, W / 2>, <Yr, -0.1>
      rotate z * 90
      texture { Limewash pigment { rgb Tone } }
    }
    box { <Xr - 0.06, Yr, W / 2 - 0.08>, <Xr + 0.02, Yr + Hr * 0.85, W / 2 + 0.08> texture { Oak } }
    box { <Xr - 0.06, Yr + Hr * 0.4, W * 0.22>, <Xr + 0.02, Yr + Hr * 0.4 + 0.14, W * 0.78> texture { Oak } }
    box { <Xr - 0.04, Yr + Hr * 0.48, W / 2 - 0.5>, <Xr + 0.01, Yr + Hr * 0.48 + 0.6, W / 2 - 0.15>
          texture { WindowDark } }
    box { <Xr - 0.6, 0, 0>, <5.5, 0.16, Len> rotate x * -Ang translate <0, Yr, -0.3> texture { Tiles } }
    box { <Xr - 0.6, 0, -Len>, <5.5, 0.16, 0> rotate x * Ang translate <0, Yr, W + 0.3> texture { Tiles } }
  }
#end

// the right-hand row, facing the street
#local Z = -12;
#while (Z < 26)
  #local W = 3.2 + rand(Rng) * 1.6;
  #local Tone = Tints[floor(rand(Rng) * 4.999)];
  object { House(W, 1 + (rand(Rng) < 0.6), Tone) translate <3.2, 0, Z> }
  #local Z = Z + W + 0.05;
#end
// the left-hand row, mirrored
#local Z = -12;
#while (Z < 26)
  #local W = 3.0 + rand(Rng) * 1.8;
  #local Tone = Tints[floor(rand(Rng) * 4.999)];
  object { House(W, 1 + (rand(Rng) < 0.6), Tone) scale <-1, 1, 1> translate <-3.2, 0, Z> }
  #local Z = Z + W + 0.05;
#end

// the church at the end of the street
union {
  box { <-3, 0, 0>, <3, 14, 6> }
  box { <-3.3, 14, -0.3>, <3.3, 14.6, 6.3> }
  box { <-0.5, 10, -0.05>, <0.5, 12, 0> texture { WindowDark } }
  union {
    box { <-1.2, 0, -0.1>, <1.2, 3.2, 0.1> }
    cylinder { <0, 3.2, -0.1>, <0, 3.2, 0.1>, 1.2 }
    texture { Oak }
  }
  // a clock face
  cylinder { <0, 7.5, -0.1>, <0, 7.5, 0>, 1.1 texture { pigment { rgb <0.85, 0.8, 0.65> } finish { ambient 0 diffuse 0.8 } } }
  torus { 1.1, 0.12 rotate x * 90 translate <0, 7.5, -0.1> texture { pigment { rgb <0.7, 0.5, 0.15> } finish { ambient 0 diffuse 0.6 specular 0.6 metallic } } }
  texture { TownStone }
  translate <0, 0, 27>
}
cone { <0, 14.6, 30>, 3.6, <0, 24, 30>, 0 texture { Tiles } }

// a stone well in the middle of the street
union {
  difference {
    cylinder { <0, 0, 0>, <0, 0.9, 0>, 1.0 }
    cylinder { <0, 0.2, 0>, <0, 1, 0>, 0.8 }
    texture { TownStone }
  }
  cylinder { <-0.85, 0.9, 0>, <-0.85, 2.6, 0>, 0.08 texture { Oak } }
  cylinder { <0.85, 0.9, 0>, <0.85, 2.6, 0>, 0.08 texture { Oak } }
  prism { linear_sweep linear_spline -0.7, 0.7, 4, <-1.3, 2.4>, <1.3, 2.4>, <0, 3.2>, <-1.3, 2.4>
    rotate -x * 90 rotate y * 90 translate <0, 0, 0> texture { Tiles } }
  translate <-1.3, 0, 6>
}

// the sign of the inn, hanging from an iron bracket on the right
union {
  cylinder { <0, 0, 0>, <-1.6, 0, 0>, 0.05 }
  cylinder { <0, -0.7, 0>, <-1.0, 0, 0>, 0.04 }
  pigment { rgb 0.05 } finish { ambient 0 diffuse 0.5 specular 0.4 }
  translate <2.9, 4.0, 1.0>
}
box { <-0.6, -0.5, -0.04>, <0.6, 0.5, 0.04>
  rotate y * 90
  texture { pigment { rgb <0.55, 0.10, 0.06> } finish { ambient 0 diffuse 0.8 } }
  translate <1.9, 3.3, 1.0> }
// a gold tankard painted on it
cylinder { <0, -0.25, 0>, <0, 0.25, 0>, 0.2 texture { pigment { rgb <0.9, 0.65, 0.2> } finish { ambient 0 diffuse 0.7 specular 0.5 } }
  translate <1.9, 3.3, 1.0> scale <0.3, 1, 1> translate <1.33, 0, 0> }

// barrels by the doors
#macro Barrel(P)
  union {
    intersection { sphere { 0, 0.55 scale <1, 1.1, 1> } box { <-1, -0.45, -1>, <1, 0.45, 1> } texture { Oak } }
    torus { 0.5, 0.03 translate 0.3 * y pigment { rgb 0.08 } }
    torus { 0.5, 0.03 translate -0.3 * y pigment { rgb 0.08 } }
    translate P + 0.45 * y
  }
#end
Barrel(<2.6, 0, 2.5>)
Barrel(<2.7, 0, 3.5>)
Barrel(<-2.6, 0, 11.5>)

// a market stall on the left with a striped awning and baskets of fruit
union {
  #for (X, 0, 1, 1)
    #for (Z, 0, 1, 1)
      cylinder { <X * 1.6, 0, Z * 2.4>, <X * 1.6, 2.0 + X * 0.3, Z * 2.4>, 0.05 texture { Oak } }
    #end
  #end
  box { <0, 0.8, 0>, <1.6, 0.88, 2.4> texture { Oak } }
  box { <0, 0, 0>, <1.6, 0.8, 0.04> texture { Oak } }
  box { <-0.05, 0, 0>, <0.0, 0.8, 2.4> texture { Oak } }
  // the awning, red and cream stripes running down to the street
  box { <0, 0, 0>, <1.9, 0.03, 2.6>
    texture { pigment { gradient x color_map { [0 rgb <0.62, 0.08, 0.06>] [0.5 rgb <0.62, 0.08, 0.06>] [0.5 rgb <0.90, 0.84, 0.68>] [1 rgb <0.90, 0.84, 0.68>] } scale 0.4 }
              finish { ambient 0 diffuse 0.85 } }
    rotate x * -25 translate <-0.15, 1.9, -0.3> }
  #declare FruitRng = seed(61);
  #for (I, 0, 26)
    #local Fruit = <0.85, 0.45, 0.08>;
    #if (rand(FruitRng) < 0.5) #local Fruit = <0.45, 0.6, 0.12>; #end
    sphere { <0.2 + rand(FruitRng) * 1.2, 0.95, 0.2 + rand(FruitRng) * 2.0>, 0.07
      texture { pigment { rgb Fruit } finish { ambient 0 diffuse 0.8 specular 0.3 } } }
  #end
  scale <-1, 1, 1>
  translate <-0.7, 0, 3.6>
}
