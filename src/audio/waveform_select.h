// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The OPL2's waveform-select enable (register 0x01, bit 5). While it is clear every operator plays a
// sine whatever its waveform register 0xE0-0xF5 says; the chip keeps the written values and uses them
// once the bit is set. None of the emulators models that whole: Nuked's and DOSBox's ignore the bit and
// MAME's drops waveform writes made while it is clear. This layer keeps the values itself and lets the
// emulator see only the waveform in force; the emulator's own enable bit is always left set.
#include <array>
#include <memory>

#include "audio/opl_chip.h"

namespace audio {

class WaveformSelectLayer final : public OplChip {
 public:
  explicit WaveformSelectLayer(std::unique_ptr<OplChip> emulator);

  void write(uint8_t reg, uint8_t value) override;
  void generate(std::span<int32_t> out) override { emulator_->generate(out); }

 private:
  void send_waveforms();

  std::unique_ptr<OplChip> emulator_;
  bool enabled_ = false;
  std::array<uint8_t, 22> waveforms_{};  // as written, indexed by register - 0xE0
};

}  // namespace audio
