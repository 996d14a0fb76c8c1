// SPDX-License-Identifier: CC-BY-SA-4.0
// The way down: worn steps descending between walls of rough blocks to an
// arch far below, where a raised portcullis hangs and a cold blue light
// glows; torches burn on the walls of the stair.
// a window over the full-screen picture: calm materials pack small
#version 3.7;
#declare QorCalm = 1;
#include "dungeon.inc"

QorCamera(<0.25, 1.5, 0.2>, <0, -1.8, 4.6>, 62)

#declare Rise = 0.2;
#declare Tread = 0.32;
#declare Steps = 17;
#declare Bottom = -Rise * Steps;
#declare ArchZ = 0.5 + Tread * Steps + 0.4;

light_source { <0, Bottom + 1.0, ArchZ + 1.2> color rgb <0.5, 0.8, 1.7> fade_distance 2.2 fade_power 2 }
light_source { <0.3, 2.5, -2.5> color rgb <0.10, 0.09, 0.12> shadowless }

// the landing, the steps, and the walls either side
plane { y, 0 texture { DungeonFloor scale 0.6 } clipped_by { plane { z, 0.5 } } }
#for (I, 0, Steps - 1)
  box { <-1.1, -8, 0.5 + I * Tread>, <1.1, -Rise * (I + 1), 0.5 + (I + 1) * Tread>
    texture { DungeonFloor scale 0.45 translate I * 3 } }
  // the riser under each nose, in the shadow of the step above
  box { <-1.1, -Rise * (I + 1), 0.495 + I * Tread>, <1.1, -Rise * I - 0.02, 0.5 + I * Tread>
    texture { pigment { granite QorGrainMap(<0.05, 0.045, 0.04>, <0.09, 0.08, 0.07>) scale 0.3 } finish { ambient 0 diffuse 0.8 } } }
  // and the worn, pale nose of the step
  box { <-1.1, -Rise * (I + 1), 0.5 + I * Tread>, <1.1, -Rise * (I + 1) + 0.005, 0.56 + I * Tread>
    texture { pigment { rgb <0.52, 0.45, 0.36> } finish { ambient 0 diffuse 0.8 } } }
#end
box { <-1.1, -8, ArchZ - 0.4>, <1.1, Bottom, ArchZ + 4> texture { DungeonFloor scale 0.5 } }
plane { x, -1.1 texture { DungeonStone scale 0.6 } }
plane { -x, -1.1 texture { DungeonStone scale 0.6 } }
// a low vault over the stair, stepping down with it
#for (I, 0, 7)
  box { <-1.2, 2.6 - Rise / Tread * max(0, I - 0.5), I - 1.5>, <1.2, 6, I - 0.5> texture { DungeonStone scale 0.6 } }
#end

// the wall at the bottom with its arch, the portcullis and the glow beyond
difference {
  box { <-1.2, Bottom, ArchZ>, <1.2, 4, ArchZ + 0.4> }
  union {
    box { <-0.7, Bottom - 1, ArchZ - 1>, <0.7, Bottom + 1.5, ArchZ + 1> }
    cylinder { <0, Bottom + 1.5, ArchZ - 1>, <0, Bottom + 1.5, ArchZ + 1>, 0.7 }
  }
  texture { DungeonStone scale 0.6 }
}
union {
  #for (X, -0.6, 0.61, 0.2)
    box { <X - 0.025, Bottom + 1.2, ArchZ + 0.1>, <X + 0.025, Bottom + 2.4, ArchZ + 0.15> }
    cone { <X, Bottom + 1.2, ArchZ + 0.125>, 0.03, <X, Bottom + 1.05, ArchZ + 0.125>, 0 }
  #end
  #for (Y, 1.35, 2.3, 0.3)
    box { <-0.7, Bottom + Y - 0.02, ArchZ + 0.08>, <0.7, Bottom + Y + 0.02, ArchZ + 0.12> }
  #end
  texture { DungeonIron }
}
box { <-1.2, Bottom - 1, ArchZ + 3>, <1.2, Bottom + 3, ArchZ + 3.1>
  texture { pigment { gradient y color_map { [0 rgb <0.35, 0.65, 1.0>] [0.7 rgb <0.06, 0.12, 0.3>] [1 rgb 0] } scale 3 translate (Bottom - 0.2) * y }
            finish { ambient 0 diffuse 0 emission 1.1 } } }

DungeonTorch(<-0.9, 1.2, 1.2>, x, 1.3)
DungeonTorch(<0.9, 0.0 - Rise * 8, 0.5 + Tread * 8>, -x, 1.2)

fog { distance 14 color rgb <0.01, 0.012, 0.02> }
