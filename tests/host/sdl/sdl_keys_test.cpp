// SPDX-License-Identifier: GPL-3.0-or-later
// Key presses and text of an SDL window turned into the PC's character codes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "host/sdl/sdl_keys.h"

namespace {

// Checks how SDL key presses and SDL text become the PC's key strokes, each an ASCII code with a
// scan code. The tests build a press from a key and its modifiers, or pass a text string. They
// then compare both codes, since keys such as F1 and Left share ASCII 0 and differ only by scan
// code.
bool same(pc::KeyStroke a, pc::KeyStroke b) { return a.ascii == b.ascii && a.scan == b.scan; }

SDL_Keysym press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

TEST(SdlKeys, KeysThatTypeNoTextComeFromThePress) {
  EXPECT_TRUE(same(*host::pc_key_for_press(press(SDLK_ESCAPE)), pc::KEY_ESC));
  EXPECT_TRUE(same(*host::pc_key_for_press(press(SDLK_KP_ENTER)), pc::KEY_ENTER));
  EXPECT_TRUE(same(*host::pc_key_for_press(press(SDLK_F1)), {0, 0x3B}));
  EXPECT_TRUE(same(*host::pc_key_for_press(press(SDLK_LEFT)), {0, 0x4B}));
  // Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+A is 1.
  EXPECT_TRUE(same(*host::pc_key_for_press(press(SDLK_a, KMOD_LCTRL)), {1, 0x1E}));
  EXPECT_FALSE(host::pc_key_for_press(press(SDLK_a)));  // typed: it comes as text
  EXPECT_FALSE(host::pc_key_for_press(press(SDLK_LSHIFT)));
}

TEST(SdlKeys, TextGivesItsPrintableAsciiCharacters) {
  // The two bytes C3 A9 are one non-ASCII character in UTF-8 and give no key, so six bytes leave
  // four.
  std::vector<pc::KeyStroke> keys = host::pc_keys_for_text("aZ \xC3\xA9!");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_TRUE(same(keys[0], {'a', 0x1E}));
  EXPECT_TRUE(same(keys[1], {'Z', 0x2C}));
  EXPECT_TRUE(same(keys[2], {' ', 0x39}));
  EXPECT_TRUE(same(keys[3], {'!', 0x02}));
}

}  // namespace
