// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Strict reading of values given on the command line: the whole text must be the value.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/virtual_time.h"

namespace host {

// The longest stretch of virtual time a setting may name, well inside the range of the machine's clock.
inline constexpr double MAX_SECONDS = 500'000;

std::optional<int64_t> parse_integer(std::string_view text);
// A finite decimal number such as 10, 95.5 or 1e-3.
std::optional<double> parse_decimal(std::string_view text);
// Seconds from 0 to MAX_SECONDS, as virtual time.
std::optional<pc::VirtualTime> parse_seconds(std::string_view text);
// The items of a list separated by one character, empty ones included.
std::vector<std::string_view> split_at(std::string_view text, char separator);

}  // namespace host
