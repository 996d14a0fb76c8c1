// SPDX-License-Identifier: CC-BY-SA-4.0
// The dungeon: a corridor of rough blocks seen at eye height, torches on
// both walls, an archway halfway along and a heavy door at the far end,
// lost in darkness beyond the last torch.
#version 3.7;
#include "dungeon.inc"

QorCamera(<0.25, 1.65, 0>, <0, 1.45, 10>, 62)

#declare HalfWidth = 1.6;
#declare CeilingHeight = 3.0;

// walls, floor and a barrel vault
difference {
  box { <-HalfWidth - 1, -1, -1>, <HalfWidth + 1, CeilingHeight + 2, 21> }
  union {
    box { <-HalfWidth, 0, -2>, <HalfWidth, CeilingHeight - HalfWidth * 0.4, 20> }
    cylinder { <0, CeilingHeight - HalfWidth * 0.4, -2>, <0, CeilingHeight - HalfWidth * 0.4, 20>, HalfWidth }
    // a side passage on the right
    box { <HalfWidth - 0.1, 0, 8.4>, <HalfWidth + 2, 2.2, 9.6> }
  }
  texture { DungeonStone }
}
// a floor of worn slabs
plane { y, 0.001 texture { DungeonFloor } }

// arch ribs of larger blocks every few metres
#for (Z, 3, 16, 4.5)
  difference {
    union {
      box { <-HalfWidth, 0, Z>, <-HalfWidth + 0.22, CeilingHeight - HalfWidth * 0.4, Z + 0.5> }
      box { <HalfWidth - 0.22, 0, Z>, <HalfWidth, CeilingHeight - HalfWidth * 0.4, Z + 0.5> }
      difference {
        cylinder { <0, CeilingHeight - HalfWidth * 0.4, Z>, <0, CeilingHeight - HalfWidth * 0.4, Z + 0.5>, HalfWidth }
        cylinder { <0, CeilingHeight - HalfWidth * 0.4, Z - 1>, <0, CeilingHeight - HalfWidth * 0.4, Z + 1>, HalfWidth - 0.22 }
        plane { y, CeilingHeight - HalfWidth * 0.4 }
      }
    }
    box { <HalfWidth - 0.3, 0, 8.4>, <HalfWidth + 1, 2.2, 9.6> }
    texture { DungeonStone scale 1.3 }
  }
#end

// the door at the end
union {
  box { <-0.8, 0, 18.9>, <0.8, 2.2, 19.1> texture { DungeonWood } }
  cylinder { <0, 2.2, 18.9>, <0, 2.2, 19.1>, 0.8 texture { DungeonWood } }
  #for (Y, 0.4, 2.4, 0.8)
    box { <-0.8, Y, 18.85>, <0.8, Y + 0.1, 18.9> texture { DungeonIron } }
  #end
  torus { 0.12, 0.02 rotate x * 90 translate <0.45, 1.1, 18.84> texture { DungeonIron } }
}

DungeonTorch(<-HalfWidth + 0.2, 1.9, 2.0>, x, 1.0)
DungeonTorch(<HalfWidth - 0.2, 1.9, 5.8>, -x, 1.0)
DungeonTorch(<-HalfWidth + 0.2, 1.9, 11.0>, x, 0.9)
DungeonTorch(<HalfWidth - 0.2, 1.9, 15.5>, -x, 0.8)
// a faint glow from the side passage
light_source { <HalfWidth + 1.0, 1.6, 9.0> color rgb <0.5, 0.6, 0.95> fade_distance 1.4 fade_power 2 }
DungeonTorch(<-1.15, 1.8, 18.8>, -z, 1.2)

// bones and a chain on the floor
#declare Bone = texture { pigment { rgb <0.72, 0.66, 0.52> } finish { ambient 0 diffuse 0.8 } }
union {
  difference {
    sphere { <-1.0, 0.12, 4.2>, 0.12 scale <1, 0.9, 1.1> }
    sphere { <-1.04, 0.12, 4.49>, 0.035 }
    sphere { <-0.96, 0.12, 4.49>, 0.035 }
  }
  cylinder { <-0.8, 0.03, 4.0>, <-0.35, 0.03, 3.6>, 0.025 }
  cylinder { <-1.2, 0.03, 3.7>, <-0.9, 0.03, 3.2>, 0.025 }
  texture { Bone }
}
#for (I, 0, 10)
  torus { 0.05, 0.012 rotate x * 90 * mod(I, 2) translate <0.9 + I * 0.07, 0.02, 6.5 - I * 0.04> texture { DungeonIron } }
#end

// darkness swallows the far end
fog { distance 10 color rgb <0.005, 0.004, 0.003> }
