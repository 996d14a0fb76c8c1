// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL keyboard events as PC keys. Keys that type a character come through text input, so that the
// keyboard layout and Shift decide the character; the others (Esc, Enter, Tab, Backspace, Ctrl with a
// letter, function and cursor keys) come from the key press itself.
#include <SDL.h>

#include <optional>
#include <vector>

#include "pc/keyboard.h"

namespace host {

std::optional<pc::KeyStroke> pc_key_for_press(const SDL_Keysym& key);
// Each printable ASCII character of UTF-8 text; other characters have no PC key here.
std::vector<pc::KeyStroke> pc_keys_for_text(const char* text);

}  // namespace host
