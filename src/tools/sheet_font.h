// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 5 x 7 pixel font for the labels of the contact sheet: capital letters (small ones are drawn as
// capitals), digits and a little punctuation; other characters are left blank.
#include <cstdint>
#include <string_view>

namespace tools {

inline constexpr int SHEET_GLYPH_WIDTH = 5;
inline constexpr int SHEET_GLYPH_HEIGHT = 7;
inline constexpr int SHEET_GLYPH_ADVANCE = 6;

// The rows of the character's glyph, top first; bit 4 of a row is its leftmost pixel.
const uint8_t* sheet_glyph(char c);

// Width in pixels of the text set in the font.
inline int sheet_text_width(std::string_view text) { return static_cast<int>(text.size()) * SHEET_GLYPH_ADVANCE; }

}  // namespace tools
