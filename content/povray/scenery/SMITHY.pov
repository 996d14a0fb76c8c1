// SPDX-License-Identifier: CC-BY-SA-4.0
// The smithy: a dark stone workshop lit by the coals of the forge and by
// daylight through the open door; an anvil with a red-hot blade in front.
// a window over the full-screen picture: calm materials pack small
#version 3.7;
#declare QorCalm = 1;
#include "town.inc"

QorCamera(<0.9, 1.6, -0.4>, <-0.5, 1.1, 5>, 62)

light_source { <0.9, 1.2, 5.0> color rgb <2.4, 0.95, 0.25> fade_distance 1.6 fade_power 2 area_light <0.6, 0, 0>, <0, 0, 0.4>, 2, 2 adaptive 0 }
// daylight through the door on the left
light_source { <-3.05, 1.9, 5.2> color rgb <0.7, 0.75, 0.9> spotlight point_at <0, 0, 3.5> radius 35 falloff 60 }
light_source { <0, 2.5, -2> color rgb <0.12, 0.1, 0.1> shadowless }
// the glow of the forge reaching the front of the anvil
light_source { <1.6, 1.3, 1.0> color rgb <0.5, 0.22, 0.06> fade_distance 1.2 fade_power 2 }

#declare SootStone = texture {
  QorAshlar(<0.30, 0.27, 0.25>, <0.7, 0.35>)
  normal { granite 0.3 * QorGrain scale 0.2 }
  finish { ambient 0 diffuse 0.8 }
}
#declare Iron = texture {
  pigment { rgb <0.17, 0.17, 0.19> }
  normal { granite 0.1 * QorGrain scale 0.05 }
  finish { ambient 0 diffuse 0.6 specular 0.9 roughness 0.02 metallic }
}
#declare Coals = texture {
  pigment { granite color_map { [0 rgb <0.08, 0.02, 0>] [0.4 rgb <0.8, 0.15, 0.02>] [0.7 rgb <1, 0.5, 0.08>] [1 rgb <1, 0.8, 0.3>] } scale 0.15 }
  finish { ambient 0 diffuse 0 emission 1.2 }
}

TownRoom(3, 6.5, 3.0, SootStone, texture { Cobbles scale 1.4 }, box { <-3.2, 0, 4.5>, <-2.5, 2.1, 5.9> })

// the door: a bright opening in the left wall
difference {
  box { <-3.2, 0, 4.3>, <-2.9, 2.3, 6.1> }
  box { <-3.3, 0, 4.5>, <-2.8, 2.1, 5.9> }
  texture { Oak }
}
// the yard outside, bright in the daylight
box { <-3.15, 0, 4.4>, <-3.1, 2.2, 6.0> texture { pigment { rgb <0.75, 0.8, 0.9> } finish { ambient 0 diffuse 0 emission 1.0 } } }

// the forge: a stone hearth with coals under a hood
union {
  box { <0, 0, 4.6>, <1.8, 0.9, 6.5> texture { TownStone } }
  box { <0.15, 0.9, 4.75>, <1.65, 0.95, 6.3> texture { Coals } }
  prism { conic_sweep linear_spline 0.45, 1, 5, <-1, -1>, <1, -1>, <1, 1>, <-1, 1>, <-1, -1>
    rotate x * 180 translate y scale <1.1, 2.2, 1.1> translate <0.9, 1.9, 5.5> texture { SootStone } }
  translate <0.4, 0, 0>
}
// bellows beside it
prism {
  linear_sweep linear_spline -0.2, 0.2, 4, <0, 0>, <0.9, 0.25>, <0.9, -0.25>, <0, 0>
  texture { pigment { rgb <0.35, 0.2, 0.1> } finish { ambient 0 diffuse 0.7 } }
  rotate -x * 90
  rotate y * -90
  translate <2.6, 1.0, 5.2>
}

// the anvil on its stump, with a glowing blade on it
union {
  cylinder { <0, 0, 0>, <0, 0.55, 0>, 0.32 texture { Oak } }
  box { <-0.22, 0.55, -0.12>, <0.22, 0.75, 0.12> texture { Iron } }
  box { <-0.4, 0.75, -0.17>, <0.35, 0.92, 0.17> texture { Iron } }
  cone { <-0.4, 0.84, 0>, 0.12, <-0.75, 0.88, 0>, 0.01 texture { Iron } }
  box { <-0.35, 0.92, -0.025>, <0.45, 0.94, 0.025>
    texture { pigment { gradient x color_map { [0 rgb <1, 0.85, 0.3>] [0.6 rgb <1, 0.3, 0.05>] [1 rgb <0.3, 0.05, 0.02>] } scale 0.8 translate -0.35 * x }
              finish { ambient 0 diffuse 0 emission 1.3 } } }
  // a hammer resting across
  box { <-0.02, 0.92, 0.08>, <0.6, 0.95, 0.11> rotate y * 30 texture { Oak } }
  rotate y * 15
  translate <0.2, 0, 2.2>
}
light_source { <0.25, 1.05, 2.2> color rgb <0.7, 0.25, 0.05> fade_distance 0.6 fade_power 2 }

// tools on the back wall
#for (I, 0, 4)
  union {
    cylinder { <0, 0, 0>, <0, -0.7, 0>, 0.02 texture { Oak } }
    #if (mod(I, 2) = 0)
      box { <-0.06, -0.75, -0.02>, <0.06, -0.6, 0.02> texture { Iron } }
    #else
      torus { 0.08, 0.015 rotate x * 90 translate -0.78 * y texture { Iron } }
    #end
    translate <-2.2 + I * 0.35, 2.2, 6.45>
  }
#end
// a water trough
box { <-2.6, 0, 2.4>, <-1.4, 0.6, 3.2> texture { Oak } }
box { <-2.5, 0.5, 2.5>, <-1.5, 0.55, 3.1> texture { pigment { rgb <0.05, 0.08, 0.1> } finish { ambient 0 diffuse 0.3 reflection 0.3 specular 0.6 } } }
