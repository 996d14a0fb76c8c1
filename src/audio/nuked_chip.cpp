// SPDX-License-Identifier: GPL-3.0-or-later
// Nuked OPL3 run directly rather than through adplug's CNemuopl: that wrapper delays every write by two
// samples behind the one before it (its write buffer), so a burst of writes would smear over a
// millisecond, and it resamples linearly at any rate but the chip's own.
//
// For headroom the chip runs in OPL3 mode with channels 0-4 on its left output and 5-8 on its right; each
// side then holds at most five carriers, so its 16-bit clip is never reached, and the two are added in 32
// bits. OPL3 mode changes nothing else that an OPL2 song can reach: the waveform layer in front keeps
// waveforms to the OPL2's four and the song's own bits 4-7 of 0xC0-0xC8 are replaced by the routing.
#include <memory>

#include "audio/emulators.h"
#include "audio/opl_clock.h"
#include "audio/opl_registers.h"

extern "C" {
#include <adplug/nukedopl.h>
}

namespace audio {
namespace {

constexpr uint16_t REG_OPL3_MODE = 0x105;

class NukedChip final : public OplChip {
 public:
  NukedChip() : chip_(std::make_unique<opl3_chip>()) {
    OPL3_Reset(chip_.get(), OPL_SAMPLE_RATE);
    OPL3_WriteReg(chip_.get(), REG_OPL3_MODE, 1);
    for (uint8_t channel = 0; channel < 9; ++channel) write(OPL_FEEDBACK_BASE + channel, 0);
  }

  void write(uint8_t reg, uint8_t value) override { OPL3_WriteReg(chip_.get(), reg, with_split_output(reg, value)); }

  void generate(std::span<int32_t> out) override {
    for (int32_t& sample : out) {
      int16_t frame[2];
      OPL3_Generate(chip_.get(), frame);
      sample = int32_t{frame[0]} + frame[1];
    }
  }

 private:
  std::unique_ptr<opl3_chip> chip_;
};

}  // namespace

std::unique_ptr<OplChip> make_nuked_chip() { return std::make_unique<NukedChip>(); }

}  // namespace audio
