// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/key_schedule.h"

#include <string>

#include "host/key_names.h"
#include "host/option_text.h"

namespace host {
namespace {

ScheduledKey parse_entry(std::string_view entry) {
  // Throws on every call, so the optionals dereferenced below hold a value.
  auto fail = [&](const std::string& why) {
    throw std::invalid_argument("bad key schedule entry '" + std::string(entry) + "': " + why);
  };
  // The last '@' divides the entry, so '@' can itself be the key: "@@5" presses it at 5 s.
  std::size_t at = entry.rfind('@');
  if (at == std::string_view::npos) fail("expected KEY@SECONDS");
  std::optional<pc::KeyStroke> key = key_from_name(entry.substr(0, at));
  if (!key) fail("unknown key; use " + std::string(key_name_list()));
  std::optional<pc::VirtualTime> time = parse_seconds(entry.substr(at + 1));
  if (!time) fail("the time must be a number of seconds from 0 to " + std::to_string(int(MAX_SECONDS)));
  return ScheduledKey{*time, *key};
}

}  // namespace

std::vector<ScheduledKey> parse_key_schedule(std::string_view text) {
  std::vector<ScheduledKey> keys;
  // Empty entries, as after a trailing comma or from an empty text, are refused for want of an
  // '@'.
  for (std::string_view entry : split_at(text, ',')) keys.push_back(parse_entry(entry));
  return keys;
}

}  // namespace host
