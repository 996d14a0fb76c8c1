// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/key_names.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace host {
namespace {

struct NamedKey {
  std::string_view name;
  pc::KeyStroke key;
};

// Names are lower case because key_from_name lowers its input before comparing. "comma" is needed
// in schedules, where parse_key_schedule has already split the text at every ',' character.
constexpr NamedKey NAMED_KEYS[] = {
    {"esc", {27, 0x01}},      {"enter", {13, 0x1C}},  {"space", {' ', 0x39}}, {"tab", {9, 0x0F}},
    {"backspace", {8, 0x0E}}, {"comma", {',', 0x33}}, {"f1", {0, 0x3B}},      {"f2", {0, 0x3C}},
    {"f3", {0, 0x3D}},        {"f4", {0, 0x3E}},      {"f5", {0, 0x3F}},      {"f6", {0, 0x40}},
    {"f7", {0, 0x41}},        {"f8", {0, 0x42}},      {"f9", {0, 0x43}},      {"f10", {0, 0x44}},
    {"up", {0, 0x48}},        {"down", {0, 0x50}},    {"left", {0, 0x4B}},    {"right", {0, 0x4D}},
    {"home", {0, 0x47}},      {"end", {0, 0x4F}},     {"pgup", {0, 0x49}},    {"pgdn", {0, 0x51}},
    {"insert", {0, 0x52}},    {"delete", {0, 0x53}},
};

// The rows of a US keyboard, unshifted and shifted, with the scan code of their first key.
struct KeyRow {
  // Both strings list the same keys in the same order, since the position in either one is added
  // to first_scan.
  std::string_view plain;
  std::string_view shifted;
  uint8_t first_scan;
};

constexpr KeyRow KEY_ROWS[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

}  // namespace

// The scan code is the row's first code plus the position: 'w' and 'W' are both at 1 in the row
// from 0x10, so both give 0x11, while the ASCII code keeps the case. Characters in no row, such as
// control characters, give nothing.
std::optional<pc::KeyStroke> key_for_character(char c) {
  if (c == ' ') return pc::KeyStroke{' ', 0x39};
  for (const KeyRow& row : KEY_ROWS) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      std::size_t at = keys.find(c);
      if (at != std::string_view::npos)
        return pc::KeyStroke{static_cast<uint8_t>(c), static_cast<uint8_t>(row.first_scan + at)};
    }
  }
  return std::nullopt;
}

std::optional<pc::KeyStroke> key_from_name(std::string_view name) {
  // Handled before lowering, so that "X" stays a shifted X.
  if (name.size() == 1) return key_for_character(name[0]);
  std::string lower(name);
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const NamedKey& named : NAMED_KEYS)
    if (named.name == lower) return named.key;
  return std::nullopt;
}

std::string_view key_name_list() {
  return "esc, enter, space, tab, backspace, comma, f1 to f10, up, down, left, right, home, end, pgup, pgdn, "
         "insert, delete, or one printable character";
}

}  // namespace host
