// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_keys.h"

#include <string_view>

#include "host/key_names.h"

namespace host {
namespace {

// Turns SDL key presses and typed text into PC keystrokes by two separate routes. A press is tried
// first as Ctrl with a letter, then looked up by keycode in a table whose names key_from_name
// resolves. Text is converted byte by byte, and no state is kept between calls.
struct SdlKeyName {
  SDL_Keycode code;
  std::string_view name;
};

constexpr SdlKeyName SDL_KEY_NAMES[] = {
    {SDLK_ESCAPE, "esc"},
    {SDLK_RETURN, "enter"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_TAB, "tab"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_F1, "f1"},
    {SDLK_F2, "f2"},
    {SDLK_F3, "f3"},
    {SDLK_F4, "f4"},
    {SDLK_F5, "f5"},
    {SDLK_F6, "f6"},
    {SDLK_F7, "f7"},
    {SDLK_F8, "f8"},
    {SDLK_F9, "f9"},
    {SDLK_F10, "f10"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "pgup"},
    {SDLK_PAGEDOWN, "pgdn"},
    {SDLK_INSERT, "insert"},
    {SDLK_DELETE, "delete"},
};

}  // namespace

std::optional<pc::KeyStroke> pc_key_for_press(const SDL_Keysym& key) {
  bool ctrl = (key.mod & KMOD_CTRL) != 0;
  if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    std::optional<pc::KeyStroke> letter = key_for_character(static_cast<char>(key.sym));
    // Ctrl+A to Ctrl+Z become codes 1 to 26, so Ctrl+C gives 3; the plain letter supplies only the
    // scan code.
    return pc::KeyStroke{static_cast<uint8_t>(key.sym - SDLK_a + 1), letter->scan};
  }
  for (const SdlKeyName& named : SDL_KEY_NAMES)
    if (named.code == key.sym) return key_from_name(named.name);
  // A plain letter ends here: its character arrives as text input, and a key from both routes
  // would be typed twice.
  return std::nullopt;
}

std::vector<pc::KeyStroke> pc_keys_for_text(const char* text) {
  std::vector<pc::KeyStroke> keys;
  for (const char* c = text; *c; ++c) {
    if (std::optional<pc::KeyStroke> key = key_for_character(*c)) keys.push_back(*key);
  }
  return keys;
}

}  // namespace host
