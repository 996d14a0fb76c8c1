// The way down: a stair of worn steps descending under an arch into the
// deep, where a cold blue light glows; a raised portcullis hangs in the
// arch and a torch burns beside it.
#include "dungeon.inc"

QorCamera(<0.4, 4.2, -2.4>, <0, -0.6, 3.2>, 56)

light_source { <0, -2.2, 5.2> color rgb <0.4, 0.65, 1.4> fade_distance 2.5 fade_power 2 }
light_source { <0.3, 1.2, 4.6> color rgb <0.35, 0.5, 1.0> fade_distance 2.5 fade_power 2 }
// the glow itself, far down the stair
box { <-1, -6, 5.6>, <1, -0.8, 5.7>
  texture { pigment { gradient y color_map { [0 rgb <0.4, 0.7, 1.0>] [0.8 rgb <0.08, 0.15, 0.35>] [1 rgb 0] } scale 3.4 translate -4.2 * y }
            finish { ambient 0 diffuse 0 emission 1.1 } } }
light_source { <0.3, 2.5, -2.5> color rgb <0.10, 0.09, 0.12> shadowless }

// the landing, the walls either side, and the wall with the arch
difference {
  union {
    box { <-3, -6, -3>, <3, 0, 12> }
    box { <-3, -6, 1.0>, <-1.0, 4, 12> }
    box { <1.0, -6, 1.0>, <3, 4, 12> }
    box { <-3, -6, 1.0>, <3, 4, 1.4> }
  }
  // the stairwell and the opening of the arch
  box { <-1.0, -6, 1.0>, <1.0, 0.01, 12> }
  union { box { <-0.9, 0, 0.9>, <0.9, 1.8, 1.5> } cylinder { <0, 1.8, 0.9>, <0, 1.8, 1.5>, 0.9 } }
  texture { DungeonStone scale 0.55 }
}
plane { y, 0.002 texture { DungeonFloor scale 0.7 } clipped_by { plane { z, 1.0 } } }

// the steps, going down into the glow
#for (I, 0, 14)
  box { <-1.0, -6, 1.0 + I * 0.32>, <1.0, -0.22 * I, 1.0 + (I + 1) * 0.32> texture { DungeonFloor scale 0.5 } }
#end

// the portcullis, raised most of the way into the arch
union {
  #for (X, -0.8, 0.81, 0.2)
    box { <X - 0.025, 1.35, 1.15>, <X + 0.025, 2.8, 1.2> }
    cone { <X, 1.35, 1.175>, 0.03, <X, 1.2, 1.175>, 0 }
  #end
  #for (Y, 1.5, 2.8, 0.3)
    box { <-0.9, Y - 0.02, 1.12>, <0.9, Y + 0.02, 1.16> }
  #end
  texture { DungeonIron }
}

DungeonTorch(<-1.35, 1.7, 0.9>, -z, 1.3)

