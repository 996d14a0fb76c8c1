// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/pp20/pp20_presets.h"

namespace formats {

// Names compare exactly, case included, so "Best" finds none.
std::optional<Pp20Preset> pp20_preset_named(std::string_view name) {
  for (const Pp20Preset& preset : PP20_PRESETS) {
    if (preset.name == name) return preset;
  }
  return std::nullopt;
}

// All four widths must agree: {9, 10, 12, 12} gives "very-good", {9, 10, 12, 11} none.
std::optional<Pp20Preset> pp20_preset_of(const Pp20Table& table) {
  for (const Pp20Preset& preset : PP20_PRESETS) {
    if (preset.table == table) return preset;
  }
  return std::nullopt;
}

}  // namespace formats
