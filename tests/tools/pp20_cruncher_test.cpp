/*
 * Crunches a set of sample inputs with each preset and checks that the streams unpack to the same
 * bytes in two unrelated decoders. The corpus gives named inputs from 1 to 69992 bytes, and the
 * single test pairs each of them with each preset. A stream first has its header and its margin
 * checked, then goes through the loaders' decruncher in place, inside a guarded buffer, and last
 * through the ancient library. The second decoder would notice a fault that the cruncher and the
 * loaders' decruncher had in common.
 */
#include "tools/pp20_cruncher.h"

#include <ancient/ancient.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "assets/pp20.h"
#include "tools/pp20_corpus.h"

namespace {

using tools::Pp20Crunched;
using tools::PP20_PRESETS;

struct Input {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<Input> corpus() {
  std::vector<Input> inputs{
      {"picture_320x200", pp20_corpus::picture(320, 200)},
      {"portrait_128x184", pp20_corpus::picture(128, 184, 7)},
      {"logo_69992", pp20_corpus::picture(320, 218, 9)},
      {"text_20000", pp20_corpus::text(20000)},
      {"zeros_64000", pp20_corpus::same_bytes(64000, 0)},
      {"same_69992", pp20_corpus::same_bytes(69992)},
  };
  inputs.back().bytes.resize(69992);
  // The picture has 320 x 218 = 69760 bytes, so this appends 232 zeros. Both resizes pick their
  // input by position and must stay ahead of the loop that appends more.
  inputs[2].bytes.resize(69992);
  for (std::size_t size : {1, 2, 3, 255, 256}) {
    inputs.push_back({"same_" + std::to_string(size), pp20_corpus::same_bytes(size)});
    inputs.push_back({"text_" + std::to_string(size), pp20_corpus::text(size)});
  }
  return inputs;
}

// Decrunches in place as the loaders do: the stream 8 bytes below the output in one buffer, with guard
// bytes around it that must stay untouched.
std::vector<uint8_t> decrunch_in_place(const std::vector<uint8_t>& stream, std::size_t size) {
  constexpr std::size_t GUARD = 64;
  // A tiny input's stream is longer than the input, as the tag and table alone take 8 bytes, so
  // the larger of the two sets the room.
  const std::size_t room = std::max(size, stream.size());
  std::vector<uint8_t> buffer(GUARD + 8 + room + GUARD, 0xE5);
  uint8_t* output = buffer.data() + GUARD + 8;
  std::memcpy(output - 8, stream.data(), stream.size());
  EXPECT_EQ(pp20_decrunch(output, static_cast<uint32_t>(size), output - 8, static_cast<uint32_t>(stream.size())),
            Pp20Status::OK);
  for (std::size_t i = 0; i < GUARD; ++i) EXPECT_EQ(buffer[i], 0xE5) << "guard below the stream touched";
  for (std::size_t i = GUARD + 8 + room; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xE5);
  return std::vector<uint8_t>(output, output + size);
}

std::vector<uint8_t> decrunch_with_ancient(const std::vector<uint8_t>& stream) {
  ancient::Decompressor decompressor(stream, true, true);
  return decompressor.decompress(true);
}

TEST(Pp20Cruncher, EveryPresetRoundTripsInPlaceAndThroughAnIndependentDecoder) {
  for (const Input& input : corpus()) {
    for (const auto& preset : PP20_PRESETS) {
      // Names the input and the preset in failures reported from inside the helpers too.
      SCOPED_TRACE(input.name + " " + std::string(preset.name));
      const Pp20Crunched crunched = tools::pp20_crunch(input.bytes, preset);
      EXPECT_EQ(std::memcmp(crunched.stream.data(), "PP20", 4), 0);
      // The preset's four table bytes follow the 4-byte tag; the first and the last are compared.
      EXPECT_EQ(crunched.stream[4], preset.table[0]);
      EXPECT_EQ(crunched.stream[7], preset.table[3]);
      EXPECT_LE(crunched.margin_needed, tools::PP20_IN_PLACE_MARGIN);
      EXPECT_EQ(decrunch_in_place(crunched.stream, input.bytes.size()), input.bytes);
      EXPECT_EQ(decrunch_with_ancient(crunched.stream), input.bytes);
    }
  }
}

}  // namespace
