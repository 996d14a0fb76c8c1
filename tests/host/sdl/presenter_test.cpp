#include <gtest/gtest.h>

#include <SDL.h>

#include "host/sdl/presenter.h"

namespace {

TEST(Presenter, PictureAreaIsTheLargestCentred4To3Rectangle) {
  struct Case {
    int width, height;
    SDL_Rect area;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},       {1000, 700, {33, 0, 933, 700}}, {800, 800, {0, 100, 800, 600}},
      {1920, 1080, {240, 0, 1440, 1080}}, {321, 240, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    SDL_Rect area = host::Presenter::picture_area(c.width, c.height);
    EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
    EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
    EXPECT_EQ(area.w, c.area.w) << c.width << "x" << c.height;
    EXPECT_EQ(area.h, c.area.h) << c.width << "x" << c.height;
  }
}

// Draws into memory through SDL's software renderer, which is what the window gets without a GPU.
class PresenterDrawing : public ::testing::Test {
 protected:
  PresenterDrawing() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1000, 700, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~PresenterDrawing() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  uint32_t pixel(int x, int y) const {
    return static_cast<const uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x] & 0xFFFFFF;
  }

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

constexpr uint32_t BLACK = 0x000000, RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF;

TEST_F(PresenterDrawing, ShowsThePictureAt4To3WithSharpEdgesAndBlackBars) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  host::Frame frame;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) frame.pixels[y * 320 + x] = x < 160 ? (y < 100 ? 1 : 3) : 2;
  frame.dac[1 * 3] = 63;      // red
  frame.dac[2 * 3 + 1] = 63;  // green
  frame.dac[3 * 3 + 2] = 63;  // blue
  host::Presenter presenter(renderer_);
  presenter.show(frame);
  presenter.draw();

  // The area is 933 x 700 from x = 33: black bars to its left and right.
  for (int y : {0, 350, 699}) {
    EXPECT_EQ(pixel(0, y), BLACK);
    EXPECT_EQ(pixel(32, y), BLACK);
    EXPECT_EQ(pixel(966, y), BLACK);
    EXPECT_EQ(pixel(999, y), BLACK);
  }
  EXPECT_EQ(pixel(34, 1), RED);
  EXPECT_EQ(pixel(34, 698), BLUE);
  EXPECT_EQ(pixel(964, 1), GREEN);
  // Edges of the picture stay sharp: at most one output pixel carries a blend of the two sides
  // (smoothing straight from 320 x 200 would blend about three).
  int blended_columns = 0, blended_rows = 0;
  for (int x = 34; x < 965; ++x) blended_columns += pixel(x, 100) != RED && pixel(x, 100) != GREEN;
  for (int y = 1; y < 699; ++y) blended_rows += pixel(100, y) != RED && pixel(100, y) != BLUE;
  EXPECT_LE(blended_columns, 1);
  EXPECT_LE(blended_rows, 1);
  // The edges sit where the picture's middle falls.
  EXPECT_EQ(pixel(33 + 466 - 2, 100), RED);
  EXPECT_EQ(pixel(33 + 466 + 2, 100), GREEN);
  EXPECT_EQ(pixel(100, 350 - 2), RED);
  EXPECT_EQ(pixel(100, 350 + 2), BLUE);
}

}  // namespace
