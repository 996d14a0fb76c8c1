// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "assets/pp20.h"
#include "fixtures.h"
#include "pp20_writer.h"

namespace {

using pp20_test::Pp20Writer;
using pp20_test::Widths;

struct Decoded {
  Pp20Status status;
  std::vector<uint8_t> output;
};

// Decrunches from an exact-size copy of the stream into a destination of exactly `room` bytes, so that
// AddressSanitizer sees any access outside either. The destination starts out filled with 0xEE.
Decoded decrunch(const std::vector<uint8_t>& stream, uint32_t room) {
  std::vector<uint8_t> source(stream);
  std::vector<uint8_t> dest(room, 0xEE);
  Pp20Status status = pp20_decrunch(dest.data(), room, source.data(), static_cast<uint32_t>(source.size()));
  return {status, dest};
}

std::vector<uint8_t> reversed(std::vector<uint8_t> bytes) { return {bytes.rbegin(), bytes.rend()}; }

TEST(Pp20, SkipCountThrowsAwayBitsOfTheLastWord) {
  // One literal run of one byte, 0xA5; the skipped bits are ones, which would read as a match flag.
  struct Case {
    uint32_t skip;
    uint32_t used_skip;  // what the decruncher throws away
  };
  for (Case c : {Case{0, 0}, Case{5, 5}, Case{31, 31}, Case{32, 32}, Case{200, 32}}) {
    Pp20Writer w;
    w.bits(0, 1).bits(0, 2).bits(0xA5, 8);
    std::vector<uint8_t> stream = w.stream(1, c.used_skip);
    stream.back() = static_cast<uint8_t>(c.skip);
    Decoded d = decrunch(stream, 1);
    EXPECT_EQ(d.status, Pp20Status::OK) << "skip " << c.skip;
    EXPECT_EQ(d.output, std::vector<uint8_t>{0xA5}) << "skip " << c.skip;
  }
}

TEST(Pp20, SkipCountZeroStartsWithBitZeroOfTheWordBeforeTheTrailer) {
  // Written by hand: literal flag 0, count code 00, byte 0x81 (bits 1000 0001) from bit 0 up, so the word
  // is 0b0'1000'0001'00'0 = 0x0408; with skip 32 the same word comes one word lower.
  const std::vector<uint8_t> skip0 = {'P', 'P', '2', '0', 9, 10, 11, 11, 0x00, 0x00, 0x04, 0x08, 0, 0, 1, 0};
  EXPECT_EQ(decrunch(skip0, 1).output, std::vector<uint8_t>{0x81});
  const std::vector<uint8_t> skip32 = {'P',  'P',  '2',  '0',  9,    10,   11, 11, 0x00, 0x00,
                                       0x04, 0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0,  0,  1,    32};
  EXPECT_EQ(decrunch(skip32, 1).output, std::vector<uint8_t>{0x81});
}

TEST(Pp20, LiteralRunCodes331AreEightBytes) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  Pp20Writer w;
  w.bits(0, 1).bits(3, 2).bits(3, 2).bits(1, 2);
  for (uint8_t b : bytes) w.bits(b, 8);
  Decoded d = decrunch(w.stream(8), 8);
  EXPECT_EQ(d.status, Pp20Status::OK);
  EXPECT_EQ(d.output, reversed(bytes));  // the first byte taken is stored highest
}

TEST(Pp20, MatchCodesChooseLengthAndOffsetWidth) {
  // Four literals 1 2 3 4, then one match copying from 3 bytes above the byte stored last, so that the
  // output repeats 1 2 3 4. Each code uses its own offset width; reading the wrong width misplaces every
  // later bit.
  const Widths widths = {5, 6, 8, 13};
  struct Case {
    const char* name;
    uint32_t code;
    int flag;                    // -1: no offset-width bit (codes 0 to 2)
    int width;                   // the width the offset is written in
    std::vector<uint32_t> more;  // 3-bit length codes of code 3
    std::size_t length;
  };
  const Case cases[] = {
      {"code 0", 0, -1, 5, {}, 2},
      {"code 1", 1, -1, 6, {}, 3},
      {"code 2", 2, -1, 8, {}, 4},
      {"code 3, 7-bit offset, lengths 7 2", 3, 0, 7, {7, 2}, 14},
      {"code 3, e3 offset, length 0", 3, 1, 13, {0}, 5},
      {"code 3, e3 offset, lengths 7 7 7 1", 3, 1, 13, {7, 7, 7, 1}, 27},
  };
  for (const Case& c : cases) {
    Pp20Writer w(widths);
    w.bits(0, 1).bits(3, 2).bits(0, 2).bits(1, 8).bits(2, 8).bits(3, 8).bits(4, 8);
    w.bits(c.code, 2);
    if (c.flag >= 0) w.bits(static_cast<uint32_t>(c.flag), 1);
    w.bits(3, c.width);
    for (uint32_t m : c.more) w.bits(m, 3);
    std::vector<uint8_t> written = {1, 2, 3, 4};
    for (std::size_t i = 0; i < c.length; ++i) written.push_back(written[written.size() - 4]);
    auto size = static_cast<uint32_t>(written.size());
    Decoded d = decrunch(w.stream(size), size);
    EXPECT_EQ(d.status, Pp20Status::OK) << c.name;
    EXPECT_EQ(d.output, reversed(written)) << c.name;
  }
}

TEST(Pp20, OffsetZeroRepeatsTheLastStoredByte) {
  Pp20Writer w;
  w.bits(0, 1).bits(0, 2).bits(0x42, 8).bits(1, 2).bits(0, 10);
  Decoded d = decrunch(w.stream(4), 4);
  EXPECT_EQ(d.status, Pp20Status::OK);
  EXPECT_EQ(d.output, (std::vector<uint8_t>{0x42, 0x42, 0x42, 0x42}));
}

TEST(Pp20, OffsetsWiderThanSixteenBitsKeepTheLowSixteen) {
  // Width 20 for code 0: the offset's top four bits are set and must be dropped, leaving offset 1.
  Pp20Writer w({20, 10, 11, 11});
  w.bits(0, 1).bits(1, 2).bits(7, 8).bits(9, 8).bits(0, 2).bits(0xF0001, 20);
  Decoded d = decrunch(w.stream(4), 4);
  EXPECT_EQ(d.status, Pp20Status::OK);
  EXPECT_EQ(d.output, (std::vector<uint8_t>{9, 7, 9, 7}));
}

TEST(Pp20, TheTrailerDecidesHowManyBytesAreWritten) {
  // Three literals, then words the decrunch never needs; the destination has room to spare.
  Pp20Writer w;
  w.literals(std::vector<uint8_t>{5, 6, 7}).bits(0xFFFFFFFF, 32).bits(0xFFFFFFFF, 32);
  Decoded d = decrunch(w.stream(3), 16);
  EXPECT_EQ(d.status, Pp20Status::OK);
  std::vector<uint8_t> expected(16, 0xEE);
  expected[0] = 7;
  expected[1] = 6;
  expected[2] = 5;
  EXPECT_EQ(d.output, expected);
}

TEST(Pp20, RandomTokenStreamsDecodeToWhatWasWritten) {
  std::mt19937 rng(20261220);
  const Widths tables[] = {{9, 9, 9, 9}, {9, 10, 12, 13}, {1, 2, 3, 4}, {0, 4, 8, 16}};
  for (int round = 0; round < 200; ++round) {
    const Widths& widths = tables[round % 4];
    Pp20Writer w(widths);
    std::vector<uint8_t> written;
    const std::size_t size = 1 + rng() % 3000;
    while (written.size() < size) {
      std::size_t left = size - written.size();
      std::size_t run = written.empty() || rng() % 2 ? 1 + rng() % std::min<std::size_t>(left, 20) : 0;
      if (left - run == 1) run = left;  // a match copies at least two bytes
      if (run) {
        std::vector<uint8_t> bytes(run);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        w.literals(bytes);
        written.insert(written.end(), bytes.begin(), bytes.end());
      } else {
        w.no_literals();
      }
      left = size - written.size();
      if (left == 0) break;
      std::size_t length = 2 + rng() % std::min<std::size_t>(left - 1, 40);
      uint32_t code = length < 5 ? static_cast<uint32_t>(length - 2) : 3;
      uint32_t width = code < 3 ? widths[code] : (rng() % 2 ? widths[3] : 7);
      uint64_t limit = std::min<uint64_t>({written.size(), uint64_t{1} << width, 65536});
      auto offset = static_cast<uint32_t>(rng() % limit);
      w.bits(code, 2);
      if (code == 3) w.bits(width == 7 && widths[3] != 7 ? 0 : 1, 1);
      w.bits(offset, static_cast<int>(width));
      if (code == 3) {
        std::size_t rest = length - 5;
        for (; rest >= 7; rest -= 7) w.bits(7, 3);
        w.bits(static_cast<uint32_t>(rest), 3);
      }
      for (std::size_t i = 0; i < length; ++i) written.push_back(written[written.size() - 1 - offset]);
    }
    Decoded d = decrunch(w.stream(static_cast<uint32_t>(size)), static_cast<uint32_t>(size));
    ASSERT_EQ(d.status, Pp20Status::OK) << "round " << round;
    ASSERT_EQ(d.output, reversed(written)) << "round " << round;
  }
}

TEST(Pp20, DecrunchesInPlaceEightBytesBelowTheOutput) {
  // Above 64 KB too: the output of the largest packed member the loaders take.
  for (uint32_t size : {64000u, 69992u}) {
    std::vector<uint8_t> pixels = assets_test::picture(8, static_cast<int>(size / 8), 3);
    std::vector<uint8_t> stream = pp20_test::run_length_stream(pixels);
    std::vector<uint8_t> block(8 + size, 0xEE);
    std::copy(stream.begin(), stream.end(), block.begin());
    EXPECT_EQ(pp20_decrunch(block.data() + 8, size, block.data(), static_cast<uint32_t>(stream.size())),
              Pp20Status::OK);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), block.begin() + 8)) << size;
  }
}

TEST(Pp20, MalformedStreamsStopInsideTheirBuffers) {
  Pp20Writer one_literal;
  one_literal.literals(std::vector<uint8_t>{9});
  Pp20Writer eight_literals;
  eight_literals.literals(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
  Pp20Writer long_match;  // a literal, then a match of 5 + 7 x 40 bytes
  long_match.literals(std::vector<uint8_t>{9}).bits(3, 2).bits(0, 1).bits(0, 7);
  for (int i = 0; i < 40; ++i) long_match.bits(7, 3);
  long_match.bits(0, 3);
  Pp20Writer far_match;  // a match from 1 byte above the only byte written
  far_match.literals(std::vector<uint8_t>{9}).bits(0, 2).bits(1, 9);
  std::vector<uint8_t> truncated = eight_literals.stream(8);
  truncated.erase(truncated.begin() + 8, truncated.begin() + 12);  // the lowest word is gone

  struct Case {
    const char* name;
    std::vector<uint8_t> stream;
    uint32_t room;
    Pp20Status status;
  };
  const Case cases[] = {
      {"empty", {}, 16, Pp20Status::TOO_SHORT},
      {"eleven bytes", {'P', 'P', '2', '0', 9, 9, 9, 9, 0, 0, 1}, 16, Pp20Status::TOO_SHORT},
      {"declares more than the room", one_literal.stream(17), 16, Pp20Status::TOO_LONG},
      {"declares more than 24 bits allow the room", one_literal.stream(0xFFFFFF), 69992, Pp20Status::TOO_LONG},
      {"no words at all", {'P', 'P', '2', '0', 9, 9, 9, 9, 0, 0, 1, 0}, 16, Pp20Status::OUT_OF_WORDS},
      {"runs out of words", one_literal.stream(10), 16, Pp20Status::OUT_OF_WORDS},
      {"lowest word missing", truncated, 8, Pp20Status::OUT_OF_WORDS},
      {"literal run below the start", eight_literals.stream(5), 5, Pp20Status::RUN_BELOW_START},
      {"match below the start", long_match.stream(100), 100, Pp20Status::RUN_BELOW_START},
      {"match above the output", far_match.stream(3), 3, Pp20Status::OFFSET_BEYOND_OUTPUT},
  };
  for (const Case& c : cases) {
    Decoded d = decrunch(c.stream, c.room);
    EXPECT_EQ(d.status, c.status) << c.name;
    if (c.status == Pp20Status::TOO_LONG || c.status == Pp20Status::TOO_SHORT) {
      EXPECT_EQ(d.output, std::vector<uint8_t>(c.room, 0xEE)) << c.name << ": nothing may be written";
    }
  }
}

TEST(Pp20, DeclaredLengthIsTheTrailersTwentyFourBits) {
  const std::vector<uint8_t> stream = {'P', 'P', '2', '0', 9, 9, 9, 9, 0, 0, 0, 0, 0x01, 0x11, 0x68, 7};
  EXPECT_EQ(pp20_declared_length(stream.data(), 16), 0x011168);
  EXPECT_EQ(pp20_declared_length(stream.data(), 11), -1);
}

}  // namespace
