#pragma once
// Draws frames into an SDL renderer: 320 x 200 shown at 4:3 (each pixel 1.2 times as tall as wide),
// centred with black bars, scaled sharply: first nearest-neighbour to a whole multiple of the picture
// at least as large as the area, then smoothly down to the area.
#include <SDL.h>

#include "host/frame.h"

namespace host {

class Presenter {
 public:
  // Throws SetupError when the renderer cannot make the picture's texture.
  explicit Presenter(SDL_Renderer* renderer);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Converts the frame's pixels through its DAC into the picture.
  void show(const Frame& frame);
  // Draws the picture at the renderer's present output size and presents it.
  void draw();

  // The largest 4:3 rectangle centred in an output of this size.
  static SDL_Rect picture_area(int output_width, int output_height);

 private:
  SDL_Texture* prescaled_for(const SDL_Rect& area);

  SDL_Renderer* renderer_;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;
  int prescaled_width_ = 0, prescaled_height_ = 0;
  bool can_prescale_ = false;
};

}  // namespace host
