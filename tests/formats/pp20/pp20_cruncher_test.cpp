// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_cruncher.h"

#include <gtest/gtest.h>
#include <ancient/ancient.hpp>

#include <cstring>
#include <string>

#include "assets/pp20.h"
#include "formats/pp20/pp20_corpus.h"
#include "formats/pp20/pp20_parse.h"
#include "formats/pp20/pp20_stream_writer.h"

namespace {

using formats::PP20_PRESETS;
using formats::Pp20Crunched;

// Checks the PP20 cruncher by decrunching what it writes, with the show's decoder in one shared
// buffer and with the ancient library in separate memory. The inputs range from one byte to 69992
// bytes and are tried with each preset. Further tests cover the automatic choice of preset,
// refusals, the distance needed between stream and output, and streams filled up to a given
// length.
struct Input {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<Input> corpus() {
  std::vector<Input> inputs{
      {"picture_320x200", pp20_corpus::picture(320, 200)}, {"portrait_128x184", pp20_corpus::picture(128, 184, 7)},
      {"logo_69992", pp20_corpus::picture(320, 218, 9)},   {"text_20000", pp20_corpus::text(20000)},
      {"zeros_64000", pp20_corpus::same_bytes(64000, 0)},  {"same_69992", pp20_corpus::same_bytes(69992)},
  };
  inputs.back().bytes.resize(69992);
  // Index 2 is the logo, so the order of the list above matters. A picture of 320 x 218 has 69760
  // bytes; the resize adds 232 zeros at its end.
  inputs[2].bytes.resize(69992);
  for (std::size_t size : {1, 2, 3, 255, 256}) {
    inputs.push_back({"same_" + std::to_string(size), pp20_corpus::same_bytes(size)});
    inputs.push_back({"text_" + std::to_string(size), pp20_corpus::text(size)});
  }
  return inputs;
}

// Decrunches in place as the loaders do: the stream 8 bytes below the output in one buffer, with guard
// bytes around it that must stay untouched.
std::vector<uint8_t> decrunch_in_place(const std::vector<uint8_t>& stream, std::size_t size, std::size_t margin = 8) {
  constexpr std::size_t GUARD = 64;
  // The stream may be longer than the data it holds, as with very short inputs, so the room
  // between the guards must fit the larger of the two. With 256 bytes of data, a shorter stream
  // and a margin of 8, the buffer has 64 + 8 + 256 + 64 = 392 bytes and the upper guard starts at
  // 328.
  const std::size_t room = std::max(size, stream.size());
  std::vector<uint8_t> buffer(GUARD + margin + room + GUARD, 0xE5);
  uint8_t* output = buffer.data() + GUARD + margin;
  std::memcpy(output - margin, stream.data(), stream.size());
  pp20_decrunch(output, static_cast<uint32_t>(size), output - margin, static_cast<uint32_t>(stream.size()));
  for (std::size_t i = 0; i < GUARD; ++i) EXPECT_EQ(buffer[i], 0xE5) << "guard below the stream touched";
  for (std::size_t i = GUARD + margin + room; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xE5);
  return std::vector<uint8_t>(output, output + size);
}

// This decoder returns its output in a vector of its own, so the overlap of stream and output
// plays no part here. It also catches a misreading of the format that our cruncher and our decoder
// share.
std::vector<uint8_t> decrunch_with_ancient(const std::vector<uint8_t>& stream) {
  ancient::Decompressor decompressor(stream, true, true);
  return decompressor.decompress(true);
}

TEST(Pp20Cruncher, EveryPresetRoundTripsInPlaceAndThroughAnIndependentDecoder) {
  for (const Input& input : corpus()) {
    for (const auto& preset : PP20_PRESETS) {
      SCOPED_TRACE(input.name + " " + std::string(preset.name));
      const Pp20Crunched crunched = formats::pp20_crunch(input.bytes, preset);
      // The header is the four letters followed by the preset's four table bytes, at offsets 4 to
      // 7.
      EXPECT_EQ(std::memcmp(crunched.stream.data(), "PP20", 4), 0);
      EXPECT_EQ(crunched.stream[4], preset.table[0]);
      EXPECT_EQ(crunched.stream[7], preset.table[3]);
      EXPECT_LE(crunched.margin_needed, formats::PP20_IN_PLACE_MARGIN);
      EXPECT_EQ(decrunch_in_place(crunched.stream, input.bytes.size()), input.bytes);
      EXPECT_EQ(decrunch_with_ancient(crunched.stream), input.bytes);
    }
  }
}

TEST(Pp20Cruncher, AutoKeepsTheSmallestPreset) {
  for (const auto& bytes : {pp20_corpus::picture(320, 200), pp20_corpus::text(30000)}) {
    const Pp20Crunched automatic = formats::pp20_crunch(bytes);
    for (const auto& preset : PP20_PRESETS) {
      // Equal sizes are allowed, since two presets may tie for the smallest stream.
      EXPECT_LE(automatic.stream.size(), formats::pp20_crunch(bytes, preset).stream.size()) << preset.name;
    }
    EXPECT_EQ(decrunch_in_place(automatic.stream, bytes.size()), bytes);
  }
}

TEST(Pp20Cruncher, RefusesWhatCannotDecrunchInPlace) {
  for (const auto& preset : PP20_PRESETS) {
    EXPECT_THROW(formats::pp20_crunch(pp20_corpus::random_bytes(64000), preset), formats::Pp20CrunchRefused);
  }
  EXPECT_THROW(formats::pp20_crunch(pp20_corpus::random_bytes(2000)), formats::Pp20CrunchRefused);
  // These bytes are all zero and would crunch well, so only their number can be the reason for the
  // refusal.
  EXPECT_THROW(formats::pp20_crunch(std::vector<uint8_t>(formats::PP20_MAX_LENGTH + 1)), formats::Pp20CrunchRefused);
  // A handful of random bytes still fits: the stream's words are read before the output reaches them.
  const auto few = pp20_corpus::random_bytes(3);
  EXPECT_EQ(decrunch_in_place(formats::pp20_crunch(few).stream, few.size()), few);
}

// Random bytes near the start of the data (decrunched last) make the cheapest parse need one byte more
// than the margin; a parse a few bits longer keeps it.
std::vector<uint8_t> tight_start() {
  const auto prefix = pp20_corpus::random_bytes(5, 1);
  std::vector<uint8_t> data = prefix;
  const auto text = pp20_corpus::text(300, 1);
  data.insert(data.end(), text.begin(), text.end());
  // Puts a second copy of the first random byte at index 2, so the data starts p0 p1 p0 p2 p3 p4
  // and has 5 + 300 + 1 = 306 bytes. The copied range comes from prefix and not from data, because
  // insert must not be given iterators into the vector it changes.
  data.insert(data.begin() + 2, prefix.begin(), prefix.begin() + 1);
  return data;
}

TEST(Pp20Cruncher, MeasuresTheMarginAndPrefersParsesThatKeepIt) {
  const std::vector<uint8_t> data = tight_start();
  const std::vector<uint8_t> ordered = formats::pp20_decrunch_order(data);
  const auto table = PP20_PRESETS[4].table;
  const formats::Pp20MatchFinder matches(ordered, 8192, 256, 258);
  // With required off, the parser looks for the fewest bits and may go past the margin that
  // pp20_crunch has to keep.
  const auto cheapest = formats::Pp20Parser(ordered, matches, table, {.required = false}).cheapest();
  ASSERT_TRUE(cheapest);
  const uint32_t margin = formats::pp20_margin_needed(ordered, *cheapest, table);
  // The rest of the test needs data whose cheapest parse misses the margin of 8 by one byte. If a
  // change to the corpus or the parser moves this number, tight_start needs new data.
  ASSERT_EQ(margin, 9u);
  const auto unsafe = formats::pp20_write_stream(ordered, *cheapest, table);
  // The same stream is decrunched twice, and only its distance below the output differs: 8 bytes
  // spoil the data, 9 do not. The guard bytes are checked in the spoiled run too.
  EXPECT_NE(decrunch_in_place(unsafe, data.size(), 8), data) << "a margin of 8 should corrupt this stream";
  EXPECT_EQ(decrunch_in_place(unsafe, data.size(), margin), data);

  const Pp20Crunched kept = formats::pp20_crunch(data, PP20_PRESETS[4]);
  EXPECT_LE(kept.margin_needed, 8u);
  EXPECT_GT(kept.stream.size() * 8, cheapest->bits);
  EXPECT_EQ(decrunch_in_place(kept.stream, data.size()), data);
}

TEST(Pp20Cruncher, FillsAStreamOfExactlyTheStoredLength) {
  struct Case {
    std::vector<uint8_t> data;
    uint32_t length;
  };
  // Each case asks for a stream exactly as long as its data, for instance 58 * 58 = 3364 bytes, so
  // the cruncher has to fill up what it saved. In place, such a stream ends 8 bytes below the end
  // of the output.
  const std::vector<Case> cases{{pp20_corpus::picture(320, 200), 64000},
                                {pp20_corpus::picture(58, 58, 4), 58 * 58},
                                {pp20_corpus::picture(100, 40, 5), 100 * 40},
                                {pp20_corpus::same_bytes(17), 17},
                                {pp20_corpus::text(1001), 1001}};
  for (const Case& c : cases) {
    for (const auto& preset : PP20_PRESETS) {
      SCOPED_TRACE(std::to_string(c.length) + " " + std::string(preset.name));
      const Pp20Crunched crunched = formats::pp20_crunch_to_length(c.data, preset, c.length);
      ASSERT_EQ(crunched.stream.size(), c.length);
      EXPECT_EQ(decrunch_in_place(crunched.stream, c.data.size()), c.data);
      EXPECT_EQ(decrunch_with_ancient(crunched.stream), c.data);
    }
  }
  EXPECT_THROW(formats::pp20_crunch_to_length(pp20_corpus::random_bytes(4000), PP20_PRESETS[0], 4000),
               formats::Pp20CrunchRefused);
  // Even one repeated byte is refused at a length of 15, while 17 works above with each preset.
  EXPECT_THROW(formats::pp20_crunch_to_length(pp20_corpus::same_bytes(15), PP20_PRESETS[0], 15),
               formats::Pp20CrunchRefused);
}

}  // namespace
