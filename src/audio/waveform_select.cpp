// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/waveform_select.h"

#include <utility>

#include "audio/opl_registers.h"

namespace audio {
namespace {

// Filters register writes on their way to the emulator. The test register gets its enable bit
// forced on, waveform registers are stored as written and passed on only while enabled, and other
// registers go straight through. When the enable bit changes, send_waveforms() brings the emulator
// into line with the stored values.
constexpr uint8_t OPL2_WAVEFORM_BITS = 0x03;  // an OPL2 has four waveforms; the OPL3 emulators have eight

}  // namespace

WaveformSelectLayer::WaveformSelectLayer(std::unique_ptr<OplChip> emulator) : emulator_(std::move(emulator)) {
  emulator_->write(OPL_TEST, OPL_WAVEFORM_SELECT_ENABLE);
}

void WaveformSelectLayer::write(uint8_t reg, uint8_t value) {
  if (reg == OPL_TEST) {
    const bool enabled = (value & OPL_WAVEFORM_SELECT_ENABLE) != 0;
    emulator_->write(reg, value | OPL_WAVEFORM_SELECT_ENABLE);
    if (enabled != enabled_) {
      enabled_ = enabled;
      send_waveforms();
    }
    return;
  }
  if (is_waveform_register(reg)) {
    waveforms_[reg - OPL_WAVEFORM_BASE] = value;
    if (enabled_) emulator_->write(reg, value & OPL2_WAVEFORM_BITS);
    return;
  }
  emulator_->write(reg, value);
}

void WaveformSelectLayer::send_waveforms() {
  for (size_t i = 0; i < waveforms_.size(); ++i) {
    const auto reg = static_cast<uint8_t>(OPL_WAVEFORM_BASE + i);
    // The array is indexed by plain address, so addresses that are no waveform register are
    // skipped.
    if (is_waveform_register(reg)) emulator_->write(reg, enabled_ ? waveforms_[i] & OPL2_WAVEFORM_BITS : 0);
  }
}

}  // namespace audio
