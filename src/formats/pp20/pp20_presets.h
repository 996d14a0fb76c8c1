// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five efficiency tables PowerPacker offers, by name. Each gives the offset width in bits for the
// match-length codes 0 to 3 (matches of 2, 3, 4 and 5 or more bytes).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace formats {

using Pp20Table = std::array<uint8_t, 4>;

struct Pp20Preset {
  std::string_view name;
  Pp20Table table;
};

inline constexpr std::array<Pp20Preset, 5> PP20_PRESETS{{
    {"fast", {9, 9, 9, 9}},
    {"mediocre", {9, 10, 10, 10}},
    {"good", {9, 10, 11, 11}},
    {"very-good", {9, 10, 12, 12}},
    {"best", {9, 10, 12, 13}},
}};

// The preset of that name, or none.
std::optional<Pp20Preset> pp20_preset_named(std::string_view name);
// The preset whose table this is, or none.
std::optional<Pp20Preset> pp20_preset_of(const Pp20Table& table);

}  // namespace formats
