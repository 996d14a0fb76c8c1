// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// Each output pixel takes one source pixel or blends two neighbours, and an exact multiple takes each
// source pixel that many times over.
TEST(SharpTaps, SampleTheWholeMultipleSmoothly) {
  struct Case {
    int source, output, blended;
  };
  // 800 -> 720 rows blend once at each of the 199 inner row boundaries at most.
  const Case cases[] = {{320, 960, 0},    {320, 320, 0},  {200, 720, 199}, {320, 933, 319},
                        {200, 1080, 199}, {320, 1280, 0}, {320, 1440, 319}};
  for (const Case& c : cases) {
    std::vector<host::SharpTap> taps = host::sharp_taps(c.source, c.output);
    ASSERT_EQ(int(taps.size()), c.output);
    int multiple = (c.output + c.source - 1) / c.source, blended = 0, previous = 0;
    for (int i = 0; i < c.output; ++i) {
      const host::SharpTap& tap = taps[i];
      ASSERT_GE(tap.first, previous) << c.source << " -> " << c.output << " at " << i;
      ASSERT_LT(tap.first + (tap.weight ? 1 : 0), c.source) << c.source << " -> " << c.output << " at " << i;
      ASSERT_LT(tap.weight, 256u) << c.source << " -> " << c.output << " at " << i;
      if (c.output == c.source * multiple) {
        EXPECT_EQ(tap.first, i / multiple) << c.source << " -> " << c.output;
      }
      blended += tap.weight != 0;
      previous = tap.first;
    }
    EXPECT_EQ(taps.front().first, 0);
    EXPECT_EQ(taps.back().first, c.source - 1);
    EXPECT_LE(blended, c.blended) << c.source << " -> " << c.output;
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

TEST_F(PresenterDrawing, ShowsThePictureAt4To3WithSharpOrSmoothEdgesAndBlackBars) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  host::ShownPicture frame;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) frame.pixels[y * 320 + x] = x < 160 ? (y < 100 ? 1 : 3) : 2;
  frame.dac[1 * 3] = 63;      // red
  frame.dac[2 * 3 + 1] = 63;  // green
  frame.dac[3 * 3 + 2] = 63;  // blue
  // Sharp blends nothing; smooth blends at most one output pixel across each edge (smoothing straight
  // from 320 x 200 would blend about three).
  for (auto [look, most_blended] : {std::pair{host::Look::SHARP, 0}, std::pair{host::Look::SMOOTH, 1}}) {
    SCOPED_TRACE(host::look_name(look));
    host::Presenter presenter(renderer_);
    presenter.set_look(look);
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
    int blended_columns = 0, blended_rows = 0;
    for (int x = 34; x < 965; ++x) blended_columns += pixel(x, 100) != RED && pixel(x, 100) != GREEN;
    for (int y = 1; y < 699; ++y) blended_rows += pixel(100, y) != RED && pixel(100, y) != BLUE;
    EXPECT_LE(blended_columns, most_blended);
    EXPECT_LE(blended_rows, most_blended);
    // The edges sit where the picture's middle falls.
    EXPECT_EQ(pixel(33 + 466 - 2, 100), RED);
    EXPECT_EQ(pixel(33 + 466 + 2, 100), GREEN);
    EXPECT_EQ(pixel(100, 350 - 2), RED);
    EXPECT_EQ(pixel(100, 350 + 2), BLUE);
  }
}

// A frame drawn after others leaves the same output as the frame drawn alone, in every look and after a
// change of look: the rows it changes are scaled and copied again, and a change of colours or of look
// redraws the whole picture.
TEST_F(PresenterDrawing, LaterFramesLeaveWhatTheyWouldDrawAlone) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  auto frame_with_band = [](int first_row, int end_row, uint8_t band_colour, uint8_t red) {
    auto frame = std::make_unique<host::ShownPicture>();
    for (int i = 0; i < 64000; ++i) frame->pixels[i] = uint8_t(i * 7 % 5);
    for (int y = first_row; y < end_row; ++y)
      for (int x = 10 * y % 300; x < 320; ++x) frame->pixels[y * 320 + x] = band_colour;
    for (int i = 0; i < 5; ++i) frame->dac[i * 3 + 1] = uint8_t(i * 12);
    frame->dac[band_colour * 3] = red;
    return frame;
  };
  // The output after drawing these frames in turn on a fresh presenter, over a white output.
  auto surface_after = [&](const std::vector<const host::ShownPicture*>& frames, host::Look look,
                           host::Look look_before) {
    std::fill_n(static_cast<uint32_t*>(surface_->pixels), surface_->h * surface_->pitch / 4, 0xFFFFFFu);
    host::Presenter presenter(renderer_);
    presenter.set_look(look_before);
    for (const host::ShownPicture* frame : frames) {
      if (frame == frames.back() && look != look_before) {
        presenter.set_look(look);
        presenter.draw();
      }
      presenter.show(*frame);
      presenter.draw();
    }
    const auto* pixels = static_cast<const uint32_t*>(surface_->pixels);
    std::vector<uint32_t> out(pixels, pixels + surface_->h * surface_->pitch / 4);
    for (uint32_t& pixel : out) pixel &= 0xFFFFFF;
    return out;
  };
  auto first = frame_with_band(0, 0, 9, 63);
  auto band = frame_with_band(50, 61, 9, 63);    // rows 50 to 60 change, colours stay
  auto edge = frame_with_band(199, 200, 9, 63);  // the last row only
  auto recoloured = frame_with_band(50, 61, 9, 20);
  struct Case {
    const char* name;
    const host::ShownPicture* last;
    std::initializer_list<const host::ShownPicture*> before;
  };
  const Case cases[] = {
      {"band after full frame", band.get(), {first.get()}}, {"full frame after band", first.get(), {band.get()}},
      {"last row", edge.get(), {first.get(), band.get()}},  {"new colours", recoloured.get(), {band.get()}},
      {"same frame twice", band.get(), {band.get()}},
  };
  for (host::Look look : host::LOOKS) {
    for (host::Look look_before : host::LOOKS) {
      for (const Case& c : cases) {
        std::vector<const host::ShownPicture*> frames(c.before);
        frames.push_back(c.last);
        std::vector<uint32_t> alone = surface_after({c.last}, look, look),
                              after_others = surface_after(frames, look, look_before);
        int differing = 0;
        for (size_t i = 0; i < alone.size(); ++i) differing += after_others[i] != alone[i];
        EXPECT_EQ(differing, 0) << c.name << ", " << host::look_name(look_before) << " then " << host::look_name(look);
      }
    }
  }
}

// What a frame that changes nothing costs: no draw. Taking the same picture again says so; a change of
// one pixel, or of one colour, does not.
TEST_F(PresenterDrawing, ShowSaysWhetherThereIsAnythingNewToDraw) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  host::Presenter presenter(renderer_);
  host::ShownPicture frame;
  EXPECT_TRUE(presenter.show(frame)) << "the first frame is new, even all black";
  EXPECT_FALSE(presenter.show(frame));
  frame.pixels[63999] = 1;
  EXPECT_TRUE(presenter.show(frame));
  EXPECT_FALSE(presenter.show(frame));
  frame.dac[5] = 1;
  EXPECT_TRUE(presenter.show(frame));
  EXPECT_FALSE(presenter.show(frame));
}

}  // namespace
