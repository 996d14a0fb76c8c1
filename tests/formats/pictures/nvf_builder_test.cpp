// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pictures/nvf_builder.h"

#include <gtest/gtest.h>

#include "assets/nvf.h"
#include "assets/working_buffers.h"
#include "formats/pictures/nvf_reader.h"
#include "formats/pp20/pp20_corpus.h"

namespace {

using formats::NvfFrame;

// Checks the NVF builder from both sides: containers it builds must decode back to the same
// pixels, and frames it cannot store must be refused with a telling message. Synthetic pictures go
// through build_nvf, then back through the show's decoder and through read_nvf, so both readers
// are held to the same bytes.
NvfFrame frame(int width, int height, uint32_t seed) {
  return {width, height, pp20_corpus::picture(width, height, seed)};
}

// Decodes frame n with the show's decoder, into a 64000-byte destination behind its margin.
NvfFrame decode(const std::vector<uint8_t>& container, int16_t n) {
  std::vector<uint8_t> buffer(BUFFER_MARGIN + FRAME_BYTES);
  // No frame has a size of -1, so a decoder that leaves these unset fails the size comparison in
  // the test; the copy below then takes -1 * -1 = 1 pixel and stays inside the buffer.
  int16_t width = -1, height = -1;
  NvfRequest request{buffer.data() + BUFFER_MARGIN,           container.data(), n, 0, &width, &height,
                     static_cast<uint32_t>(container.size()), FRAME_BYTES};
  EXPECT_TRUE(decode_nvf_frame(request));
  const uint8_t* pixels = buffer.data() + BUFFER_MARGIN;
  return {width, height, std::vector<uint8_t>(pixels, pixels + width * height)};
}

TEST(NvfBuilder, EveryLayoutDecodesBackWithTheShowsDecoder) {
  const std::vector<uint8_t> palette(96, 0x21);
  const std::vector<NvfFrame> same_size{frame(64, 40, 1), frame(64, 40, 2), frame(64, 40, 3)};
  // The second frame has exactly 320 x 200 = 64000 pixels, the most the destination in decode can
  // hold.
  const std::vector<NvfFrame> sizes{frame(58, 58, 4), frame(320, 200, 5), frame(100, 40, 6)};
  for (int layout = 0; layout < 4; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    const auto& frames = layout == 0 || layout == 2 ? same_size : sizes;
    const std::vector<uint8_t> container = formats::build_nvf(layout, frames, palette);
    EXPECT_EQ(container[0], layout);
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), container.end() - 96));
    const formats::NvfContents contents = formats::read_nvf(container);
    ASSERT_EQ(contents.frames.size(), frames.size());
    EXPECT_EQ(contents.frames_end, container.size() - palette.size());
    // Going backwards asks for each frame before the lower-numbered ones, so no result can lean on
    // an earlier call. The counter is signed so that the loop can end below 0.
    for (int16_t n = 2; n >= 0; --n) {
      const NvfFrame decoded = decode(container, n);
      EXPECT_EQ(decoded.width, frames[n].width);
      EXPECT_EQ(decoded.height, frames[n].height);
      EXPECT_EQ(decoded.pixels, frames[n].pixels);
      if (layout < 2) {
        EXPECT_EQ(contents.frames[n].length, frames[n].pixels.size());
      }
    }
  }
}

TEST(NvfBuilder, RefusesWhatTheShowCannotDecode) {
  const std::vector<uint8_t> palette(48, 0);
  struct Case {
    const char* what;
    int layout;
    std::vector<NvfFrame> frames;
    const char* message;
  };
  // 321 x 200 is 64200 pixels, just over the limit. The random frame has its full 100 * 100 bytes,
  // so its content and not a wrong size causes the refusal. Messages count frames from 0.
  const std::vector<Case> cases{
      {"no frames", 3, {}, "at least one frame"},
      {"unknown layout", 4, {frame(8, 8, 1)}, "layout 4"},
      {"frame over 64000 pixels", 3, {frame(8, 8, 1), frame(321, 200, 2)}, "frame 1 has 321 x 200"},
      {"sizes differ in a shared-size layout", 2, {frame(8, 8, 1), frame(8, 9, 2)}, "frame 1 is 8 x 9"},
      {"incompressible frame", 3, {{100, 100, pp20_corpus::random_bytes(10000)}}, "frame 0: the data cannot"},
      {"stored length too small to hold a stream", 1, {frame(3, 4, 1)}, "frame 0: a stream of exactly 12"},
  };
  for (const Case& c : cases) {
    try {
      formats::build_nvf(c.layout, c.frames, palette);
      ADD_FAILURE() << c.what << " was built";
    } catch (const formats::NvfBuildError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
