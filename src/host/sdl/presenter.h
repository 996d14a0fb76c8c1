// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws frames into an SDL renderer: 320 x 200 shown at 4:3 (each pixel 1.2 times as tall as wide),
// centred with black bars, in one of the looks: sharp, nearest-neighbour; smooth, first nearest-neighbour
// to a whole multiple of the picture at least as large as the area, then smoothly down to the area;
// scanlines, nearest-neighbour with the last output row of each source row at half brightness.
//
// On a GPU the renderer does both steps through a target texture. On SDL's software renderer the
// presenter scales in its own loop, straight from the frame's indices into a texture of the area's size,
// and the renderer only copies that texture to the window; a new frame in the same colours is scaled
// and copied only in the rows it changes.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/options.h"
#include "host/shown_picture.h"

namespace host {

// One output pixel along one axis of the sharp scale: the source pixel `first` blended towards
// `first + 1` by weight / 256 (0 takes `first` alone).
struct SharpTap {
  int first;
  uint32_t weight;
};

// The taps of `output` pixels made from `source` pixels, as smooth scaling of the nearest-neighbour
// enlargement to the smallest whole multiple of `source` at least `output` long samples them.
std::vector<SharpTap> sharp_taps(int source, int output);
// The taps of nearest-neighbour scaling: every weight 0.
std::vector<SharpTap> nearest_taps(int source, int output);

class Presenter {
 public:
  // Throws SetupError when the renderer cannot make the picture's texture.
  explicit Presenter(SDL_Renderer* renderer);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Takes the frame's pixels and its DAC as the picture to draw; false, with nothing to draw, when they
  // are the picture already taken.
  bool show(const ShownPicture& frame);
  // Draws the picture at the renderer's present output size and presents it.
  void draw();
  // The look of the next draw, which redraws all of the picture.
  void set_look(Look look);
  Look look() const { return look_; }

  // The largest 4:3 rectangle centred in an output of this size.
  static SDL_Rect picture_area(int output_width, int output_height);

 private:
  // The GPU's way: the picture converted into a 320 x 200 texture, enlarged and smoothed by the renderer.
  void convert_into_picture(const ShownPicture& frame);
  SDL_Texture* prescaled_for(const SDL_Rect& area);
  SDL_Texture* scaled_by_renderer(const SDL_Rect& area);
  // The software renderer's way: the picture scaled here into a texture of the area's size; `band` is
  // set to the rows of it that changed.
  SDL_Texture* scaled_here(const SDL_Rect& area, SDL_Rect& band);
  void scale_rows(int first_row, int end_row, uint32_t* pixels, int pitch);
  const uint32_t* horizontal_row(int source_row, int slot);

  // The GPU's scanlines: the rows to darken drawn over the picture in half-transparent black.
  void darken_rows(const SDL_Rect& area);
  // The output rows of an area `height` tall that scanlines darkens.
  std::vector<bool> dark_rows(int height) const;

  SDL_Renderer* renderer_;
  Look look_ = Look::SHARP;
  bool scales_here_ = false;
  bool shown_since_draw_ = false;
  bool has_picture_ = false;  // a frame was taken: until then even a black one is new
  int drawn_width_ = 0, drawn_height_ = 0;
  bool can_prescale_ = false;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* prescaled_ = nullptr;
  int prescaled_width_ = 0, prescaled_height_ = 0;

  // What scaled_here works from: the frame's indices and colours, and which source rows changed since
  // the texture was last brought up to date (all of them, when the colours changed).
  std::vector<uint8_t> indices_;
  uint32_t colours_[256] = {};
  int changed_first_row_ = 0, changed_end_row_ = 0;
  SDL_Texture* scaled_ = nullptr;
  int scaled_width_ = 0, scaled_height_ = 0;
  std::vector<SharpTap> column_taps_, row_taps_;
  std::vector<bool> dark_rows_;
  // Two source rows scaled across, so that each is made once however many output rows take it.
  std::vector<uint32_t> across_[2];
  int across_row_[2] = {-1, -1};
};

}  // namespace host
