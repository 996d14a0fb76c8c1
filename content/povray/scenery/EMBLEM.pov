// SPDX-License-Identifier: CC-BY-SA-4.0
// The publisher's emblem: a heraldic shield with a gold rim and a gold
// tower on a field of blue and red enamel, on black (the key colour; the
// name is set under it in type by the page layout).
#version 3.7;
#declare GoldBand = 9;
#declare GoldBase = -4.5;
#include "metals.inc"

background { rgb 0 }
QorCamera(<0, -1, -60>, <0, 2.0, 0>, 21.5)

light_source { <-25, 35, -60> color rgb 1.1 area_light <6, 0, 0>, <0, 6, 0>, 2, 2 adaptive 0 }
light_source { <35, -5, -40> color rgb <0.3, 0.28, 0.38> shadowless }

// a heater shield one unit wide and 0.87 high, its top edge at y = 0.5,
// between z = -Depth / 2 and Depth / 2, grown outwards by Grow
#macro Shield(Depth, Grow)
  intersection {
    box { <-0.5 - Grow, -1, -Depth / 2>, <0.5 + Grow, 0.5 + Grow, Depth / 2> }
    cylinder { <-0.5, 0.5, -Depth>, <-0.5, 0.5, Depth>, 1 + Grow }
    cylinder { <0.5, 0.5, -Depth>, <0.5, 0.5, Depth>, 1 + Grow }
  }
#end

#declare Enamel = function { select(x, 1, 0) * select(y, 0, 1) + select(x, 0, 1) * select(y, 1, 0) }
union {
  union {
  // rim
  difference {
    object { Shield(0.08, 0.06) }
    object { Shield(0.2, 0) }
    texture { Gold }
  }
  // the field, quartered in blue and red
  object {
    Shield(0.04, 0.005)
    texture {
      pigment {
        function { Enamel(x, y - 0.1, z) }
        color_map { [0 rgb <0.012, 0.03, 0.22>] [1 rgb <0.26, 0.008, 0.015>] }
      }
      normal { bumps 0.03 scale 0.04 }
      finish { ambient 0 diffuse 0.8 specular 0.4 roughness 0.02 }
    }
    translate 0.02 * z
  }
  scale <11, 11, 11>
  }
  // a tower with three merlons, in gold
  union {
    box { <-1.1, -2.5, -0.25>, <1.1, 2.0, 0.25> }
    box { <-1.6, 2.0, -0.25>, <1.6, 2.6, 0.25> }
    #for (I, -1, 1)
      box { <I * 1.2 - 0.4, 2.6, -0.25>, <I * 1.2 + 0.4, 3.4, 0.25> }
    #end
    box { <-1.7, -3.1, -0.25>, <1.7, -2.5, 0.25> }
    texture { Gold }
    translate <0, 0.7, -0.4>
  }
  // its gate and window
  union {
    box { <-0.45, -2.5, -0.7>, <0.45, -1.2, -0.66> }
    cylinder { <0, -1.2, -0.7>, <0, -1.2, -0.66>, 0.45 }
    box { <-0.15, 0.4, -0.7>, <0.15, 1.3, -0.66> }
    pigment { rgb <0.05, 0.02, 0.01> }
    translate <0, 0.7, 0>
  }
  translate <0, 0.4, 0>
}

// two swords crossed behind the shield, hilts up
#declare Sword = union {
  prism { linear_sweep linear_spline -0.12, 0.12, 4, <-0.35, 0>, <0.35, 0>, <0, -11>, <-0.35, 0>
    rotate -x * 90 texture { Silver } }
  box { <-1.6, 0, -0.25>, <1.6, 0.45, 0.25> texture { Gold } }
  cylinder { <0, 0.45, 0>, <0, 2.3, 0>, 0.22 texture { Gold } }
  sphere { <0, 2.6, 0>, 0.45 texture { Gold } }
}
#for (S, -1, 1, 2)
  object { Sword rotate z * S * 58 translate <S * -7.6, 6.3, 1.2> }
#end
