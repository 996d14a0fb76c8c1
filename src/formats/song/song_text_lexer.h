// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splits song text into lines of words. A word is a run of characters other than white space; a `;`
// starts a comment that runs to the end of the line. Every word keeps the line and column it starts at
// (both counted from 1), so that the compiler can name the place of every fault.
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct SourcePlace {
  int line = 0;
  int column = 0;
};

struct Word {
  std::string text;
  SourcePlace place;
};

// The words of one line; lines without words are left out.
struct TextLine {
  std::vector<Word> words;
  SourcePlace place() const { return words.front().place; }
};

std::vector<TextLine> split_song_text(std::string_view text);

}  // namespace formats
