// SPDX-License-Identifier: GPL-3.0-or-later
// MAME's YM3812 core. Its carriers swing twice as far as the other emulators' and its one 16-bit mix
// clips from four full-level carriers on, so the channels are spread over three chips, three each, whose
// outputs are added in 32 bits and halved. Chip-wide registers go to every chip; the rhythm section
// (channels 6-8) lives on the third, and the others get register 0xBD with only its depth bits.
// The chips are made directly: adplug's CEmuopl wrapper holds two and starts as a dual OPL2, which
// halves a single chip's output.
#include <array>
#include <stdexcept>
#include <vector>

#include "audio/emulators.h"
#include "audio/opl_clock.h"
#include "audio/opl_registers.h"

extern "C" {
#include <adplug/fmopl.h>
}

namespace audio {
namespace {

constexpr int OPL2_CLOCK_HZ = 3'579'545;
constexpr int CHANNELS_PER_CHIP = 3;
constexpr int CHIPS = 9 / CHANNELS_PER_CHIP;
constexpr int RHYTHM_CHIP = 2;

class MameChip final : public OplChip {
 public:
  MameChip() {
    for (FM_OPL*& chip : chips_) {
      chip = OPLCreate(OPL_TYPE_YM3812, OPL2_CLOCK_HZ, OPL_SAMPLE_RATE);
      if (chip == nullptr) throw std::runtime_error("The MAME OPL2 emulator could not be created.");
    }
  }
  ~MameChip() override {
    for (FM_OPL* chip : chips_) OPLDestroy(chip);
  }
  MameChip(const MameChip&) = delete;
  MameChip& operator=(const MameChip&) = delete;

  void write(uint8_t reg, uint8_t value) override {
    if (const auto channel = register_channel(reg)) {
      write_chip(*channel / CHANNELS_PER_CHIP, reg, value);
      return;
    }
    for (int chip = 0; chip < CHIPS; ++chip) {
      const bool rhythm_elsewhere = reg == OPL_RHYTHM && chip != RHYTHM_CHIP;
      write_chip(chip, reg, rhythm_elsewhere ? value & OPL_RHYTHM_DEPTH_BITS : value);
    }
  }

  void generate(std::span<int32_t> out) override {
    part_.resize(out.size());
    std::fill(out.begin(), out.end(), 0);
    for (FM_OPL* chip : chips_) {
      YM3812UpdateOne(chip, part_.data(), static_cast<int>(part_.size()));
      for (size_t i = 0; i < out.size(); ++i) out[i] += part_[i];
    }
    for (int32_t& sample : out) sample /= 2;
  }

 private:
  void write_chip(int chip, uint8_t reg, uint8_t value) {
    OPLWrite(chips_[chip], 0, reg);
    OPLWrite(chips_[chip], 1, value);
  }

  std::array<FM_OPL*, CHIPS> chips_{};
  std::vector<INT16> part_;
};

}  // namespace

std::unique_ptr<OplChip> make_mame_chip() { return std::make_unique<MameChip>(); }

}  // namespace audio
