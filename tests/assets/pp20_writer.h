// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds PP20 streams bit by bit, in the order the decruncher takes the bits, so that a test's stream is
// exactly the bit sequence it names. Bits are packed into 32-bit words from bit 0 up, the first word taken
// being the one just below the trailer; the skip count's thrown-away bits come first and are ones.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pp20_test {

using Widths = std::array<uint8_t, 4>;
inline constexpr Widths GOOD_WIDTHS = {9, 10, 11, 11};

class Pp20Writer {
 public:
  explicit Pp20Writer(Widths widths = GOOD_WIDTHS) : widths_(widths) {}

  // An n-bit number, most significant bit first, as the decruncher builds numbers.
  Pp20Writer& bits(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
    return *this;
  }

  // A literal run (flag 0, the count codes, the bytes): bytes[0] is stored first, at the highest address.
  Pp20Writer& literals(std::span<const uint8_t> bytes) {
    bits(0, 1);
    std::size_t rest = bytes.size() - 1;
    for (; rest >= 3; rest -= 3) bits(3, 2);
    bits(static_cast<uint32_t>(rest), 2);
    for (uint8_t b : bytes) bits(b, 8);
    return *this;
  }
  Pp20Writer& no_literals() { return bits(1, 1); }

  // A match of `length` bytes copied from `offset` bytes above the byte stored last.
  Pp20Writer& match(uint32_t offset, std::size_t length) {
    if (length < 5) {
      uint32_t code = static_cast<uint32_t>(length - 2);
      return bits(code, 2).bits(offset, widths_[code]);
    }
    bits(3, 2);
    if (offset < 128) {
      bits(0, 1).bits(offset, 7);
    } else {
      bits(1, 1).bits(offset, widths_[3]);
    }
    std::size_t rest = length - 5;
    for (; rest >= 7; rest -= 7) bits(7, 3);
    return bits(static_cast<uint32_t>(rest), 3);
  }

  std::size_t bit_count() const { return bits_.size(); }

  // The whole stream. Without a skip count, just enough bits are skipped to fill the last word.
  std::vector<uint8_t> stream(uint32_t decrunched_length, std::optional<uint32_t> skip = {}) const {
    uint32_t skipped = skip ? *skip : static_cast<uint32_t>((32 - bits_.size() % 32) % 32);
    std::vector<bool> all(skipped, true);
    all.insert(all.end(), bits_.begin(), bits_.end());
    std::size_t words = (all.size() + 31) / 32;
    std::vector<uint8_t> out = {'P', 'P', '2', '0', widths_[0], widths_[1], widths_[2], widths_[3]};
    out.resize(8 + 4 * words);
    for (std::size_t k = 0; k < words; ++k) {
      uint32_t w = 0;
      for (std::size_t j = 0; j < 32 && 32 * k + j < all.size(); ++j) w |= uint32_t{all[32 * k + j]} << j;
      std::size_t at = 8 + 4 * (words - 1 - k);  // word k is the k-th below the trailer
      for (int b = 0; b < 4; ++b) out[at + b] = static_cast<uint8_t>(w >> (24 - 8 * b));
    }
    out.push_back(static_cast<uint8_t>(decrunched_length >> 16));
    out.push_back(static_cast<uint8_t>(decrunched_length >> 8));
    out.push_back(static_cast<uint8_t>(decrunched_length));
    out.push_back(static_cast<uint8_t>(skipped));
    return out;
  }

 private:
  Widths widths_;
  std::vector<bool> bits_;
};

// A stream for `output` made of runs: the first byte of every run of three or more equal bytes is a
// literal and the rest an offset-0 match; shorter runs are literals. Runs compress well, so streams of
// pictures built from them can be decrunched in place.
inline std::vector<uint8_t> run_length_stream(std::span<const uint8_t> output) {
  std::vector<uint8_t> written(output.rbegin(), output.rend());  // in the order the decruncher stores them
  Pp20Writer writer;
  std::size_t i = 0;
  while (i < written.size()) {
    std::vector<uint8_t> run_literals;
    std::size_t repeat = 0;
    while (i < written.size()) {
      std::size_t j = i;
      while (j < written.size() && written[j] == written[i]) ++j;
      if (j - i >= 3) {
        run_literals.push_back(written[i]);
        repeat = j - i - 1;
        i = j;
        break;
      }
      run_literals.insert(run_literals.end(), written.begin() + i, written.begin() + j);
      i = j;
    }
    writer.literals(run_literals);
    if (repeat) writer.match(0, repeat);
  }
  return writer.stream(static_cast<uint32_t>(output.size()));
}

}  // namespace pp20_test
