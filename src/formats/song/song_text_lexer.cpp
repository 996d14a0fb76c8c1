// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/song/song_text_lexer.h"

namespace formats {
namespace {

// Splits song text at line feeds, cuts each line at its first `;` and gathers the runs between
// white space as words with their places.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

size_t count_words(std::string_view line) {
  size_t count = 0;
  for (size_t i = 0; i < line.size(); ++i) count += !is_space(line[i]) && (i == 0 || is_space(line[i - 1]));
  return count;
}

}  // namespace

std::vector<TextLine> split_song_text(std::string_view text) {
  std::vector<TextLine> lines;
  int line_number = 1;
  size_t at = 0;
  // After the last line `end` is text.size(), so `at` becomes size + 1 and the loop stops. An
  // empty text gets one pass and gives no lines.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (size_t comment = line.find(';'); comment != std::string_view::npos) line = line.substr(0, comment);
    TextLine words;
    words.words.reserve(count_words(line));  // one allocation for the line's words, not one for each doubling
    for (size_t i = 0; i < line.size();) {
      if (is_space(line[i])) {
        ++i;
        continue;
      }
      size_t start = i;
      while (i < line.size() && !is_space(line[i])) ++i;
      words.words.push_back({std::string(line.substr(start, i - start)), {line_number, static_cast<int>(start) + 1}});
    }
    if (!words.words.empty()) lines.push_back(std::move(words));
    // Lines left out for want of words still count, so the numbers match the text.
    ++line_number;
    at = end + 1;
  }
  return lines;
}

}  // namespace formats
