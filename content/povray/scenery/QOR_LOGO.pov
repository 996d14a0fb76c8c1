// The game's logo: "QOR" in polished gold on a bevelled granite tablet, with
// "THE CROWN OF" in silver above it, on black. The metals reflect an
// unseen studio sky so that their faces show bands of light and dark.
#include "common.inc"

#declare SerifBold = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Bold.ttf"
#declare SerifCaps = "/usr/share/fonts/truetype/ebgaramond/EBGaramond12-Regular.ttf"

background { rgb 0 }
QorCamera(<0, -3, -74>, <0, 1.1, 0>, 23)

light_source { <-30, 40, -60> color rgb 1.1 area_light <8, 0, 0>, <0, 8, 0>, 3, 3 adaptive 0 }
light_source { <40, -10, -40> color rgb <0.35, 0.3, 0.4> shadowless }

// what the metal reflects: bright sky over a dark brown ground, with a sharp
// horizon that draws a bright line across every letter
sphere {
  0, 200
  hollow
  no_image
  texture {
    pigment {
      gradient y
      color_map {
        [0.00 rgb <0.10, 0.06, 0.03>]
        [0.47 rgb <0.35, 0.22, 0.10>]
        [0.50 rgb <1.00, 0.95, 0.85>]
        [0.56 rgb <0.55, 0.65, 0.90>]
        [1.00 rgb <0.10, 0.15, 0.40>]
      }
      scale 400
      translate -200 * y
    }
    finish { ambient 0 diffuse 0 emission 1 }
  }
}

// polished gold: the faces carry the bands a chrome letter shows, the
// sides reflect the sky
#declare Gold = texture {
  pigment {
    gradient y
    color_map {
      [0.00 rgb <0.35, 0.16, 0.04>]
      [0.40 rgb <0.80, 0.45, 0.10>]
      [0.52 rgb <1.00, 0.92, 0.55>]
      [0.56 rgb <0.70, 0.40, 0.10>]
      [0.80 rgb <1.00, 0.75, 0.30>]
      [1.00 rgb <1.00, 0.95, 0.70>]
    }
    scale 6.2
    translate -3.7 * y
  }
  finish { ambient 0 diffuse 0.55 emission 0.25 specular 0.9 roughness 0.008 metallic reflection { 0.3 metallic } }
}
#declare Silver = texture {
  pigment {
    gradient y
    color_map {
      [0.00 rgb <0.30, 0.32, 0.42>]
      [0.45 rgb <0.75, 0.80, 0.92>]
      [0.50 rgb <1.00, 1.00, 1.00>]
      [0.55 rgb <0.45, 0.48, 0.60>]
      [1.00 rgb <0.90, 0.92, 1.00>]
    }
    scale 1.6
    translate 3.7 * y
  }
  finish { ambient 0 diffuse 0.55 emission 0.25 specular 0.8 roughness 0.01 metallic reflection { 0.3 metallic } }
}
#declare Granite = texture {
  pigment {
    granite
    color_map { [0 rgb <0.10, 0.10, 0.13>] [0.5 rgb <0.18, 0.17, 0.21>] [1 rgb <0.28, 0.26, 0.30>] }
    scale 2
  }
  normal { granite 0.3 scale 0.5 }
  finish { ambient 0 diffuse 0.75 specular 0.15 roughness 0.05 }
}

// Text of String in Font, Size high, centred on x = 0 with its baseline at
// y = 0, standing out from z = 0 towards the viewer by Depth.
#macro CentredText(Font, String, Size, Depth, Spacing)
  #local T = text { ttf Font String 1, Spacing * x }
  #local Lo = min_extent(T);
  #local Hi = max_extent(T);
  object { T translate <-(Lo.x + Hi.x) / 2, 0, -1> scale <Size, Size, Depth> }
#end

// granite tablet with a stepped bevel
union {
  box { <-13, -3.95, 0>, <13, 3.95, 1.2> }
  box { <-12.4, -3.4, -0.5>, <12.4, 3.4, 0> }
  // studs at the ends
  #for (S, -1, 1, 2)
    sphere { <S * 11.4, 0, -0.5>, 0.55 texture { Gold } }
  #end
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
  cylinder { <S * 9.8, 4.65, -0.3>, <S * 12.3, 4.65, -0.3>, 0.13 texture { Silver } }
  sphere { <S * 12.5, 4.65, -0.3>, 0.26 texture { Silver } }
#end
