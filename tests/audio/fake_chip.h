// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An OplChip that plays nothing and logs each write with the number of samples generated before it.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/opl_chip.h"

namespace audio_test {

struct LoggedWrite {
  int64_t sample;
  uint8_t reg;
  uint8_t value;
  bool operator==(const LoggedWrite&) const = default;
};

class FakeChip final : public audio::OplChip {
 public:
  explicit FakeChip(std::vector<LoggedWrite>& log) : log_(log) {}
  void write(uint8_t reg, uint8_t value) override { log_.push_back({samples_, reg, value}); }
  void generate(std::span<int32_t> out) override {
    for (int32_t& sample : out) sample = 1000;
    samples_ += static_cast<int64_t>(out.size());
  }

 private:
  std::vector<LoggedWrite>& log_;
  int64_t samples_ = 0;
};

}  // namespace audio_test
