// SPDX-License-Identifier: CC-BY-SA-4.0
// The game's logo: "QOR" in polished gold on a bevelled granite tablet, with
// "THE CROWN OF" in silver above it, on black. The metals reflect an
// unseen studio sky so that their faces show bands of light and dark.
#version 3.7;
#declare GoldBand = 6.2;
#declare GoldBase = -3.7;
#declare SilverBand = 1.6;
#declare SilverBase = 3.7;
#include "metals.inc"

#declare SerifBold = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Bold.ttf"
#declare SerifCaps = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Regular.ttf"

background { rgb 0 }
QorCamera(<0, -3, -74>, <0, 1.1, 0>, 23)

light_source { <-30, 40, -60> color rgb 1.1 area_light <8, 0, 0>, <0, 8, 0>, 2, 2 adaptive 0 }
light_source { <40, -10, -40> color rgb <0.35, 0.3, 0.4> shadowless }

#declare Granite = texture {
  pigment {
    granite
    color_map { [0 rgb <0.10, 0.10, 0.13>] [0.5 rgb <0.18, 0.17, 0.21>] [1 rgb <0.28, 0.26, 0.30>] }
    scale 2
  }
  normal { granite 0.15 scale 0.8 }
  finish { ambient 0 diffuse 0.75 specular 0.15 roughness 0.05 }
}

// granite tablet with a stepped bevel
union {
  box { <-13, -3.95, 0>, <13, 3.95, 1.2> }
  box { <-12.4, -3.4, -0.5>, <12.4, 3.4, 0> }
  // studs at the ends, each in a ring
  #for (S, -1, 1, 2)
    sphere { <S * 11.4, 0, -0.5>, 0.55 texture { Gold } }
    torus { 0.85, 0.09 rotate x * 90 translate <S * 11.4, 0, -0.5> texture { Gold } }
  #end
  // a gold inlay line round the face, with a square at each corner
  #local In = 0.45;
  union {
    box { <-12.4 + In, 3.4 - In - 0.08, -0.56>, <12.4 - In, 3.4 - In + 0.08, -0.45> }
    box { <-12.4 + In, -3.4 + In - 0.08, -0.56>, <12.4 - In, -3.4 + In + 0.08, -0.45> }
    box { <-12.4 + In - 0.08, -3.4 + In, -0.56>, <-12.4 + In + 0.08, 3.4 - In, -0.45> }
    box { <12.4 - In - 0.08, -3.4 + In, -0.56>, <12.4 - In + 0.08, 3.4 - In, -0.45> }
    #for (SX, -1, 1, 2)
      #for (SY, -1, 1, 2)
        box { <-0.22, -0.22, -0.6>, <0.22, 0.22, -0.45> rotate z * 45 translate <SX * (12.4 - In), SY * (3.4 - In), 0> }
      #end
    #end
    texture { Gold }
  }
  texture { Granite }
  translate -0.95 * y
}

// the name
object {
  CentredText(SerifBold, "QOR", 8.4, 1.0, 0.08)
  texture { Gold }
  translate <0, -3.3, -0.5>
}

// the line above it
object {
  CentredText(SerifCaps, "THE CROWN OF", 2.2, 0.6, 0.12)
  texture { Silver }
  translate <0, 3.9, -0.4>
}
#for (S, -1, 1, 2)
  cylinder { <S * 10.4, 4.65, -0.3>, <S * 12.4, 4.65, -0.3>, 0.13 texture { Silver } }
  sphere { <S * 12.6, 4.65, -0.3>, 0.26 texture { Silver } }
#end
