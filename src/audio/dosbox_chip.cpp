// SPDX-License-Identifier: GPL-3.0-or-later
// DOSBox's OPL emulator (adplug's CWemuopl). Like Nuked it runs in OPL3 mode with channels 0-4 on the
// left output and 5-8 on the right, so that neither side's 16-bit clip is reached, and the two sides are
// added in 32 bits; per side this gives exactly the samples of OPL2 mode.
#include <array>
#include <memory>
#include <vector>

#include "audio/emulators.h"
#include "audio/opl_clock.h"
#include "audio/opl_registers.h"

#include <adplug/wemuopl.h>

namespace audio {
namespace {

constexpr uint8_t REG_OPL3_MODE_LOW = 0x05;  // in the second register bank

class DosboxChip final : public OplChip {
 public:
  DosboxChip() : chip_(std::make_unique<CWemuopl>(static_cast<int>(OPL_SAMPLE_RATE), true, true)) {
    chip_->init();
    chip_->setchip(1);
    chip_->write(REG_OPL3_MODE_LOW, 1);
    chip_->setchip(0);
    for (uint8_t channel = 0; channel < 9; ++channel) write(OPL_FEEDBACK_BASE + channel, 0);
  }

  void write(uint8_t reg, uint8_t value) override { chip_->write(reg, with_split_output(reg, value)); }

  void generate(std::span<int32_t> out) override {
    frames_.resize(out.size() * 2);
    chip_->update(frames_.data(), static_cast<int>(out.size()));
    for (size_t i = 0; i < out.size(); ++i) out[i] = int32_t{frames_[2 * i]} + frames_[2 * i + 1];
  }

 private:
  std::unique_ptr<CWemuopl> chip_;
  std::vector<short> frames_;
};

}  // namespace

std::unique_ptr<OplChip> make_dosbox_chip() { return std::make_unique<DosboxChip>(); }

}  // namespace audio
