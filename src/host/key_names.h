// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys as the PC keyboard delivers them: an ASCII code and a scan code of set 1. Extended keys (function
// and cursor keys) have ASCII code 0, so that the console reads them as 0 followed by the scan code.
#include <optional>
#include <string_view>

#include "pc/keyboard.h"

namespace host {

// A printable ASCII character as a US keyboard types it.
std::optional<pc::KeyStroke> key_for_character(char c);
// A key by its name, without regard to case: esc, enter, space, tab, backspace, comma, f1..f10, up,
// down, left, right, home, end, pgup, pgdn, insert, delete. A single printable character names itself.
std::optional<pc::KeyStroke> key_from_name(std::string_view name);
// The names key_from_name knows, for messages.
std::string_view key_name_list();

}  // namespace host
