#include "host/sdl/presenter.h"

#include <algorithm>
#include <string>

#include "host/setup_error.h"
#include "io/png_image.h"

namespace host {

Presenter::Presenter(SDL_Renderer* renderer) : renderer_(renderer) {
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pc::SCREEN_WIDTH,
                               pc::SCREEN_HEIGHT);
  if (!picture_) throw SetupError(std::string("cannot make a texture for the picture: ") + SDL_GetError());
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  SDL_RendererInfo info;
  can_prescale_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

Presenter::~Presenter() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  SDL_DestroyTexture(picture_);
}

void Presenter::show(const Frame& frame) {
  std::vector<io::Rgb8> palette = io::palette_from_dac(frame.dac.data());
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | uint32_t(palette[i].r) << 16 | uint32_t(palette[i].g) << 8 | palette[i].b;
  void* pixels;
  int pitch;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < pc::SCREEN_HEIGHT; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    const uint8_t* source = frame.pixels.data() + y * pc::SCREEN_WIDTH;
    for (int x = 0; x < pc::SCREEN_WIDTH; ++x) row[x] = colours[source[x]];
  }
  SDL_UnlockTexture(picture_);
}

SDL_Rect Presenter::picture_area(int output_width, int output_height) {
  int width = output_width, height = output_height;
  if (width * 3 > height * 4)
    width = (height * 4 + 1) / 3;
  else
    height = (width * 3 + 2) / 4;
  return SDL_Rect{(output_width - width) / 2, (output_height - height) / 2, width, height};
}

SDL_Texture* Presenter::prescaled_for(const SDL_Rect& area) {
  int width = pc::SCREEN_WIDTH * std::max(1, (area.w + pc::SCREEN_WIDTH - 1) / pc::SCREEN_WIDTH);
  int height = pc::SCREEN_HEIGHT * std::max(1, (area.h + pc::SCREEN_HEIGHT - 1) / pc::SCREEN_HEIGHT);
  if (prescaled_ && width == prescaled_width_ && height == prescaled_height_) return prescaled_;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  prescaled_width_ = width;
  prescaled_height_ = height;
  if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  return prescaled_;
}

void Presenter::draw() {
  int output_width, output_height;
  if (SDL_GetRendererOutputSize(renderer_, &output_width, &output_height) != 0) return;
  SDL_Rect area = picture_area(output_width, output_height);
  SDL_Texture* source = picture_;
  SDL_Texture* prescaled = can_prescale_ ? prescaled_for(area) : nullptr;
  if (prescaled && SDL_SetRenderTarget(renderer_, prescaled) == 0) {
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    source = prescaled;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, source, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

}  // namespace host
