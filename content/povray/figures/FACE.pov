// The sorcerer: an old bearded face under a deep hood, lit from below by
// the crystal orb between his hands, his eyes glowing; black all around.
#version 3.7;
#include "figure.inc"
#include "props.inc"

camera {
  perspective
  location <0, 1.60, -3.2>
  look_at <0, 1.57, 0>
  right x * Width / Height
  angle 7.6
}
background { rgb 0 }
// the orb's light from below, a cold rim from behind, a faint top sheen
#declare OrbC = <0, 1.30, -0.24>;
light_source { <0, 1.22, -0.75> srgb <1.0, 0.62, 0.28> * 1.5 }
light_source { OrbC + <0, 0.03, -0.1> srgb <1.0, 0.62, 0.28> * 0.6 }
light_source { <1.0, 1.9, 5> srgb <0.35, 0.45, 0.9> * 0.8 shadowless }
light_source { <-1.0, 1.8, 5> srgb <0.35, 0.45, 0.9> * 0.5 shadowless }

Hero_Defaults()
#declare H_Skin = <0.80, 0.62, 0.50>;
#declare H_Hair = <0.72, 0.72, 0.74>;
#declare H_HairStyle = 0;
#declare H_Beard = 2;
#declare H_BrowY = -0.012;
#declare H_Age = 1;
#declare H_Nose = 1.35;
#declare H_EyeGlow = 1;
#declare H_GlowCol = <1.0, 0.35, 0.1>;
#declare H_Build = 1.2;
#declare Robe = Cloth(<0.30, 0.10, 0.12>);
#declare H_Torso = Robe;
#declare H_Sleeve = Robe;
#declare H_RHand = OrbC + <-0.07, -0.03, -0.01>;
#declare H_LHand = OrbC + <0.07, -0.03, -0.01>;
#declare H_RElbow = <-0.25, 1.12, -0.06>;
#declare H_LElbow = <0.25, 1.12, -0.06>;
union {
  Hero_Body()
  // thick bushy eyebrows over the glow
  #for (S, -1, 1, 2)
    blob { threshold 0.5
      BC(<S * 0.014, 1.662, -0.104>, <S * 0.064, 1.676, -0.086>, 0.009)
      BS(<S * 0.07, 1.682, -0.08>, 0.007)
      texture { pigment { srgb H_Hair } normal { wrinkles 1 scale 0.003 } finish { diffuse 0.8 } } }
  #end
  Hood(Robe, 0.05)
  rotate y * -12
}
// the orb
sphere { OrbC, 0.055
  texture { pigment { srgbf <1.0, 0.7, 0.35, 0.3> } finish { ambient 0.9 diffuse 0.2 specular 1 roughness 0.002 reflection 0.1 } }
  no_shadow }
sphere { OrbC, 0.03 Glow(<1, 0.95, 0.7>) no_shadow }
