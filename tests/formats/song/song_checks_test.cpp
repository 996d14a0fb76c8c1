// SPDX-License-Identifier: GPL-3.0-or-later
// Songs checked together in one pass are found sound exactly when each checked alone is, also where they
// share patterns and programs that fault, and the decompiler writes the sound ones.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "formats/song/aws_writer.h"
#include "formats/song/song_checks.h"
#include "formats/song/song_decompiler.h"

namespace formats {
namespace {

TEST(SongChecks, SongsCheckedTogetherAreSoundExactlyWhenEachAloneIs) {
  AwsWriter w;
  const uint8_t tone = w.program({key_on(), stay()});
  const uint8_t undefined = w.program({command(23)});
  const uint8_t raised = w.program({note_frequency(10), key_on(), stay()});  // too high from note 62 up
  const uint8_t clean = w.pattern({note(0, tone, 30), pattern_end()});
  const uint8_t channel_9 = w.pattern({{0, 9, tone, 30}, pattern_end()});
  const uint8_t first_undefined = w.pattern({note(1, undefined, 30), pattern_end()});
  const uint8_t second_undefined = w.pattern({note(2, undefined, 40), pattern_end()});
  const uint8_t tune = w.pattern({note(0, raised, 40), pattern_end()});
  struct Case {
    const char* what;
    TrackEntry track;
    bool sound;
  };
  // In this order, each fault is met again by a later song through what the checker already knows.
  const Case cases[] = {
      {"a clean pattern", {clean}, true},
      {"a channel that does not exist", {channel_9}, false},
      {"the same pattern from another song", {channel_9}, false},
      {"an undefined opcode", {first_undefined}, false},
      {"the same program from another pattern", {second_undefined}, false},
      {"a pattern sound without transpose", {tune}, true},
      {"the same pattern transposed past the note table", {tune, 30}, false},
      {"the same pattern and transpose from another song", {tune, 30}, false},
      {"a clean pattern after the faulty ones", {clean, 12}, true},
  };
  std::vector<uint8_t> numbers, expected;
  numbers.reserve(std::size(cases));
  expected.reserve(std::size(cases));
  for (const Case& c : cases) {
    const auto number = static_cast<uint8_t>(numbers.size());
    const uint16_t row = w.row({c.track});
    w.jump_row(row);
    w.song(number, row, 3);
    numbers.push_back(number);
    if (c.sound) expected.push_back(number);
  }
  const std::vector<uint8_t> bytes = w.bytes();
  const SongView song{bytes.data(), static_cast<uint32_t>(bytes.size())};
  for (size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(check_song_file(song, {numbers[i]}).empty(), cases[i].sound) << cases[i].what;
  }
  EXPECT_EQ(sound_songs(song, numbers), expected);
  const std::vector<uint8_t> backwards(numbers.rbegin(), numbers.rend());
  EXPECT_EQ(sound_songs(song, backwards), std::vector<uint8_t>(expected.rbegin(), expected.rend()));

  const std::string text = decompile_song(song);
  for (size_t i = 0; i < numbers.size(); ++i) {
    const std::string line = "song " + std::to_string(numbers[i]) + " start";
    EXPECT_EQ(text.find(line) != std::string::npos, cases[i].sound) << cases[i].what;
  }
}

}  // namespace
}  // namespace formats
