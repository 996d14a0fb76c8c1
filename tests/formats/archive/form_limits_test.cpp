// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/form_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/archive/member_limits.h"
#include "formats/pictures/nvf_builder.h"
#include "formats/pictures/picture_builder.h"
#include "formats/pp20/pp20_corpus.h"

namespace {

// Packs frames of the given sizes with a palette of any length, for a table of members that go
// through member_problem one by one. The palette bytes are all 9 because these cases depend on
// their number, not on their colours. Several limits appear as a pair, a member just within and
// one just beyond, so that a bound moved either way is noticed.
std::vector<uint8_t> container(const std::vector<std::pair<int, int>>& sizes, std::size_t palette_bytes) {
  std::vector<formats::NvfFrame> frames;
  for (auto [w, h] : sizes) frames.push_back({w, h, pp20_corpus::picture(w, h)});
  return formats::build_nvf(3, frames, std::vector<uint8_t>(palette_bytes, 9), formats::PP20_PRESETS[0]);
}

// The limits of the scenes that open a pass, as archive check and build report them: each problem names
// the member's limit, and members within them pass.
TEST(FormLimits, MembersBeyondWhatTheirScenesShowAreNamedWithTheLimit) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* problem;  // empty: none
  };
  // Both logo cases share these 320 x 140 = 44,800 pixels; only the palette length differs.
  const std::vector<uint8_t> logo_pixels = pp20_corpus::picture(320, 140);
  // Each failing entry breaks one limit and keeps the others tested here, so the expected text
  // does not depend on which check runs first. For the logo, 44,800 pixels, 768 palette bytes and
  // 2 more make 45570, so a palette of 767 gives 45569.
  const Case cases[] = {
      {"TITEL.NVF", container({{320, 48}}, 96), ""},
      {"TITEL.NVF", container({{320, 49}}, 96),
       "has frame 0 of 320 x 49, more than the 320 x 48 the scene draws it in"},
      {"TITEL.NVF", container({{321, 20}}, 96), "has frame 0 of 321 x 20, more than the 320 x 48"},
      {"TITEL.NVF", container({{200, 20}}, 95),
       "has 95 bytes after its frames, fewer than the 96 palette bytes the scene reads from its end"},
      {"UMSETZ.NVF", container({{320, 200}}, 96), ""},
      {"UMSETZ.NVF", container({{100, 201}}, 96), "has frame 0 of 100 x 201, more than the 320 x 200 the scene"},
      {"KALBORN.NVF", container({{10, 10}, {20, 20}, {30, 30}}, 768), ""},
      {"KALBORN.NVF", container({{10, 10}, {20, 20}}, 768), "has 2 frames, fewer than the 3 the scene shows"},
      {"KALBORN.NVF", container({{10, 10}, {20, 20}, {30, 30}}, 96), "fewer than the 768 palette bytes"},
      {"MILLION.NVF", container({{120, 60}}, 48), ""},
      {"MILLION.NVF", container({{120, 60}}, 47), "fewer than the 48 palette bytes"},
      {"FACE.NVF", container({{90, 70}}, 192), ""},
      {"FACE.NVF", container({{330, 70}}, 192), "has frame 0 of 330 x 70, more than the 320 x 200"},
      {"QOR_LOGO.PP", formats::build_packed_picture(logo_pixels, std::vector<uint8_t>(768, 1)), ""},
      {"QOR_LOGO.PP", formats::build_packed_picture(logo_pixels, std::vector<uint8_t>(767, 1)),
       "unpacks to 45569 bytes, fewer than the 45570 that hold its 320 x 140 pixels"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = formats::member_problem(c.name, c.bytes);
    if (std::string(c.problem).empty()) {
      // The streamed *problem is evaluated only when the expectation fails, and then problem holds
      // a value.
      EXPECT_FALSE(problem) << c.name << ": " << *problem;
    } else {
      // An ASSERT, because the next line dereferences problem.
      ASSERT_TRUE(problem) << c.name << " " << c.problem;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

}  // namespace
