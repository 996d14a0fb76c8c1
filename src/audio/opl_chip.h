// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An OPL2 as the audio path sees it: register writes in, mono samples at OPL_SAMPLE_RATE out. The back
// ends come from libadplug; every one of them is matched to the same level, at which one carrier at full
// level swings about CARRIER_PEAK, and none of them clips before nine such carriers sound together.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace audio {

inline constexpr int32_t CARRIER_PEAK = 4104;

class OplChip {
 public:
  virtual ~OplChip() = default;
  // Applies one register write before the next sample.
  virtual void write(uint8_t reg, uint8_t value) = 0;
  // Produces the next out.size() samples.
  virtual void generate(std::span<int32_t> out) = 0;
};

enum class OplBackend { nuked, mame, dosbox, none };

std::optional<OplBackend> parse_opl_backend(std::string_view name);
const char* opl_backend_name(OplBackend backend);

// The bare emulator, without the OPL2 waveform-select behaviour.
std::unique_ptr<OplChip> make_emulator(OplBackend backend);
// How many emulators this process has made so far, silent ones included: a run makes one.
uint64_t emulators_made();
// The emulator behind the layer that makes it behave as an OPL2 (see waveform_select.h).
std::unique_ptr<OplChip> make_opl2(OplBackend backend);

}  // namespace audio
