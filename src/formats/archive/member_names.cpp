// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/archive/member_names.h"

#include <cstdio>

namespace formats {
namespace {

// Maps member names to text and to file names. escape_name and unescape_name are a pair that loses
// nothing, while file_name_for_member is one-way: it replaces bytes and relies on the caller's set
// of taken names to keep results distinct.
bool is_safe_file_char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string escape_name(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    // Space is escaped too, since a manifest line is split at its first blank: "A B" becomes
    // A\x20B.
    if (c > ' ' && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      // Four characters and the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string quoted_member(std::string_view name) { return "member \"" + escape_name(name) + "\""; }

std::optional<std::string> unescape_name(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // The second digit is at i + 3, which must still be inside the text.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    const int high = hex_digit(text[i + 2]);
    const int low = hex_digit(text[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return out;
}

std::string file_name_for_member(std::string_view name, std::set<std::string>& taken) {
  std::string base;
  for (unsigned char c : name) base += is_safe_file_char(c) ? static_cast<char>(c) : '_';
  if (base.empty() || base[0] == '.') base.insert(base.begin(), '_');
  std::string candidate = base;
  // "A/B" and "A:B" both map to "A_B", so the second becomes "A_B~2". No base contains '~', so a
  // suffixed name cannot clash with a later base.
  for (int n = 2; taken.count(candidate); ++n) candidate = base + "~" + std::to_string(n);
  taken.insert(candidate);
  return candidate;
}

}  // namespace formats
