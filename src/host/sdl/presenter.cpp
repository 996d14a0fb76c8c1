// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/presenter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/setup_error.h"
#include "io/png_image.h"

namespace host {
namespace {

// a blended towards b by weight / 256, each of the three colour bytes on its own.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
  uint32_t red_blue = ((a & 0xFF00FFu) * (256 - weight) + (b & 0xFF00FFu) * weight) >> 8 & 0xFF00FFu;
  uint32_t green = ((a & 0x00FF00u) * (256 - weight) + (b & 0x00FF00u) * weight) >> 8 & 0x00FF00u;
  return red_blue | green;
}

// Row `out` of `length` pixels blended from rows a and b, in blocks of eight pixels, which compilers
// turn into vector code even where they keep a loop of unknown length plain.
void blend_rows(uint32_t* __restrict out, const uint32_t* __restrict a, const uint32_t* __restrict b, int length,
                uint32_t weight) {
  int x = 0;
  for (; x + 8 <= length; x += 8)
    for (int k = 0; k < 8; ++k) out[x + k] = blend(a[x + k], b[x + k], weight);
  for (; x < length; ++x) out[x] = blend(a[x], b[x], weight);
}

// The output in XRGB8888, which the window's surface has on a 24-bit display, so that the software
// renderer's copy is a plain row copy with nothing to blend.
constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_RGB888;

}  // namespace

std::vector<SharpTap> sharp_taps(int source, int output) {
  // Pixel i's centre in the enlargement of `multiple` times is at ((2i + 1) * enlarged - output) /
  // (2 * output); smooth scaling blends the enlarged pixel below that point with the next one.
  const int multiple = std::max(1, (output + source - 1) / source);
  const int64_t enlarged = int64_t(source) * multiple, twice_output = 2 * int64_t(output);
  std::vector<SharpTap> taps(output);
  for (int i = 0; i < output; ++i) {
    int64_t centre = std::max<int64_t>(0, (2 * int64_t(i) + 1) * enlarged - output);
    int64_t below = centre / twice_output, fraction = centre % twice_output;
    SharpTap& tap = taps[i];
    tap.first = int(below / multiple);
    bool next_differs = below + 1 < enlarged && (below + 1) / multiple != tap.first;
    tap.weight = next_differs ? uint32_t((fraction * 256 + output) / twice_output) : 0;
    if (tap.weight == 256) ++tap.first, tap.weight = 0;  // rounded all the way to the next pixel
  }
  return taps;
}

std::vector<SharpTap> nearest_taps(int source, int output) {
  std::vector<SharpTap> taps(output);
  for (int i = 0; i < output; ++i)
    taps[i] = SharpTap{static_cast<int>((2 * int64_t(i) + 1) * source / (2 * int64_t(output))), 0};
  return taps;
}

Presenter::Presenter(SDL_Renderer* renderer) : renderer_(renderer), indices_(pc::SCREEN_BYTES) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0)
    throw SetupError(std::string("cannot learn what the renderer can do: ") + SDL_GetError());
  scales_here_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  can_prescale_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  if (scales_here_) return;
  picture_ =
      SDL_CreateTexture(renderer_, PIXEL_FORMAT, SDL_TEXTUREACCESS_STREAMING, pc::SCREEN_WIDTH, pc::SCREEN_HEIGHT);
  if (!picture_) throw SetupError(std::string("cannot make a texture for the picture: ") + SDL_GetError());
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
}

Presenter::~Presenter() {
  if (scaled_) SDL_DestroyTexture(scaled_);
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (picture_) SDL_DestroyTexture(picture_);
}

bool Presenter::show(const ShownPicture& frame) {
  std::vector<io::Rgb8> palette = io::palette_from_dac(frame.dac.data());
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = uint32_t(palette[i].r) << 16 | uint32_t(palette[i].g) << 8 | palette[i].b;
  // Most frames of an animation change a band of rows in the same colours; only that band is scaled again.
  int first = 0, end = pc::SCREEN_HEIGHT;
  if (std::memcmp(colours, colours_, sizeof colours_) == 0 && has_picture_) {
    auto row_differs = [&](int y) {
      return std::memcmp(&indices_[y * pc::SCREEN_WIDTH], &frame.pixels[y * pc::SCREEN_WIDTH], pc::SCREEN_WIDTH) != 0;
    };
    while (first < end && !row_differs(first)) ++first;
    while (end > first && !row_differs(end - 1)) --end;
  }
  if (first == end) return false;
  has_picture_ = true;
  shown_since_draw_ = true;
  std::memcpy(colours_, colours, sizeof colours_);
  std::memcpy(indices_.data(), frame.pixels.data(), pc::SCREEN_BYTES);
  if (!scales_here_) {
    convert_into_picture(frame);
    return true;
  }
  if (changed_first_row_ == changed_end_row_) {
    changed_first_row_ = first;
    changed_end_row_ = end;
  } else {
    changed_first_row_ = std::min(changed_first_row_, first);
    changed_end_row_ = std::max(changed_end_row_, end);
  }
  across_row_[0] = across_row_[1] = -1;
  return true;
}

void Presenter::convert_into_picture(const ShownPicture& frame) {
  void* pixels;
  int pitch;
  if (SDL_LockTexture(picture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < pc::SCREEN_HEIGHT; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    const uint8_t* source = frame.pixels.data() + y * pc::SCREEN_WIDTH;
    for (int x = 0; x < pc::SCREEN_WIDTH; ++x) row[x] = colours_[source[x]];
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
  prescaled_ = SDL_CreateTexture(renderer_, PIXEL_FORMAT, SDL_TEXTUREACCESS_TARGET, width, height);
  prescaled_width_ = width;
  prescaled_height_ = height;
  if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  return prescaled_;
}

void Presenter::set_look(Look look) {
  look_ = look;
  scaled_width_ = scaled_height_ = 0;  // the taps are made again
  shown_since_draw_ = false;           // and all of the picture drawn
}

std::vector<bool> Presenter::dark_rows(int height) const {
  // The last output row of a source row's block, in blocks of two rows or more: a window under 400 rows
  // tall has blocks of one row, which stay as they are.
  const std::vector<SharpTap> rows = nearest_taps(pc::SCREEN_HEIGHT, height);
  std::vector<bool> dark(height, false);
  if (look_ != Look::SCANLINES) return dark;
  for (int y = 1; y < height; ++y)
    dark[y] = rows[y - 1].first == rows[y].first && (y + 1 == height || rows[y + 1].first != rows[y].first);
  return dark;
}

SDL_Texture* Presenter::scaled_by_renderer(const SDL_Rect& area) {
  SDL_Texture* prescaled = can_prescale_ && look_ == Look::SMOOTH ? prescaled_for(area) : nullptr;
  if (!prescaled || SDL_SetRenderTarget(renderer_, prescaled) != 0) return picture_;
  SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return prescaled;
}

SDL_Texture* Presenter::scaled_here(const SDL_Rect& area, SDL_Rect& band) {
  if (!scaled_ || area.w != scaled_width_ || area.h != scaled_height_) {
    if (scaled_) SDL_DestroyTexture(scaled_);
    scaled_ = SDL_CreateTexture(renderer_, PIXEL_FORMAT, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
    scaled_width_ = area.w;
    scaled_height_ = area.h;
    if (!scaled_) return nullptr;
    auto taps = look_ == Look::SMOOTH ? sharp_taps : nearest_taps;
    column_taps_ = taps(pc::SCREEN_WIDTH, area.w);
    row_taps_ = taps(pc::SCREEN_HEIGHT, area.h);
    dark_rows_ = dark_rows(area.h);
    for (std::vector<uint32_t>& row : across_) row.resize(area.w);
    across_row_[0] = across_row_[1] = -1;
    changed_first_row_ = 0;
    changed_end_row_ = pc::SCREEN_HEIGHT;
  }
  band.h = 0;
  if (changed_first_row_ == changed_end_row_) return scaled_;
  // The output rows that take any of the changed source rows: a contiguous band, as the taps only grow.
  int first_row = area.h, end_row = 0;
  for (int y = 0; y < area.h; ++y) {
    const SharpTap& tap = row_taps_[y];
    int last_source = tap.first + (tap.weight ? 1 : 0);
    if (last_source >= changed_first_row_ && tap.first < changed_end_row_) {
      first_row = std::min(first_row, y);
      end_row = y + 1;
    }
  }
  changed_first_row_ = changed_end_row_ = 0;
  band = SDL_Rect{0, first_row, area.w, end_row - first_row};
  void* pixels;
  int pitch;
  if (band.h > 0 && SDL_LockTexture(scaled_, &band, &pixels, &pitch) == 0) {
    scale_rows(first_row, end_row, static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(scaled_);
  }
  return scaled_;
}

void Presenter::scale_rows(int first_row, int end_row, uint32_t* pixels, int pitch) {
  for (int y = first_row; y < end_row; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + (y - first_row) * pitch);
    const SharpTap& tap = row_taps_[y];
    const uint32_t* upper = horizontal_row(tap.first, tap.first & 1);
    if (dark_rows_[y]) {
      for (int x = 0; x < scaled_width_; ++x) out[x] = upper[x] >> 1 & 0x7F7F7Fu;
      continue;
    }
    if (!tap.weight) {
      std::memcpy(out, upper, size_t(scaled_width_) * sizeof(uint32_t));
      continue;
    }
    const uint32_t* lower = horizontal_row(tap.first + 1, (tap.first + 1) & 1);
    blend_rows(out, upper, lower, scaled_width_, tap.weight);
  }
}

const uint32_t* Presenter::horizontal_row(int source_row, int slot) {
  // Rows next to one another land in different slots, so a blended output row finds both.
  std::vector<uint32_t>& row = across_[slot];
  if (across_row_[slot] == source_row) return row.data();
  const uint8_t* indices = &indices_[source_row * pc::SCREEN_WIDTH];
  for (int x = 0; x < scaled_width_; ++x) {
    const SharpTap& tap = column_taps_[x];
    uint32_t left = colours_[indices[tap.first]];
    row[x] = tap.weight ? blend(left, colours_[indices[tap.first + 1]], tap.weight) : left;
  }
  across_row_[slot] = source_row;
  return row.data();
}

void Presenter::darken_rows(const SDL_Rect& area) {
  std::vector<SDL_Rect> lines;
  const std::vector<bool> dark = dark_rows(area.h);
  for (int y = 0; y < area.h; ++y)
    if (dark[y]) lines.push_back(SDL_Rect{area.x, area.y + y, area.w, 1});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 128);
  SDL_RenderFillRects(renderer_, lines.data(), static_cast<int>(lines.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

void Presenter::draw() {
  int output_width, output_height;
  if (SDL_GetRendererOutputSize(renderer_, &output_width, &output_height) != 0) return;
  SDL_Rect area = picture_area(output_width, output_height);
  // The software renderer draws into the window's own image, which keeps what it holds between
  // presents: after a new frame at the same size only the rows it changed are copied. A draw without
  // a new frame answers the window being exposed or resized, and redraws it all.
  bool redraw_all =
      !scales_here_ || !shown_since_draw_ || output_width != drawn_width_ || output_height != drawn_height_;
  shown_since_draw_ = false;
  drawn_width_ = output_width;
  drawn_height_ = output_height;
  SDL_Rect band{0, 0, area.w, area.h};
  SDL_Texture* source = scales_here_ ? scaled_here(area, band) : scaled_by_renderer(area);
  if (redraw_all) {
    // The bars only: the picture covers its area, and clearing all of it first would double the writes.
    const int right = area.x + area.w, bottom = area.y + area.h;
    const SDL_Rect bars[4] = {
        {0, 0, area.x, output_height},
        {right, 0, output_width - right, output_height},
        {area.x, 0, area.w, area.y},
        {area.x, bottom, area.w, output_height - bottom},
    };
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer_, bars, 4);
    band = SDL_Rect{0, 0, area.w, area.h};
  }
  SDL_Rect into{area.x, area.y + band.y, band.w, band.h};
  if (source && band.h > 0) SDL_RenderCopy(renderer_, source, &band, &into);
  if (!scales_here_ && look_ == Look::SCANLINES) darken_rows(area);
  SDL_RenderPresent(renderer_);
}

}  // namespace host
