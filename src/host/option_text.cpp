// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/option_text.h"

#include <charconv>
#include <cmath>

namespace host {
namespace {

template <typename Number>
std::optional<Number> parse_whole(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // A number followed by anything else, as in "12x", stops short of end and is refused; so are a
  // leading space or '+', which from_chars does not skip.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> parse_integer(std::string_view text) { return parse_whole<int64_t>(text); }

std::optional<double> parse_decimal(std::string_view text) {
  std::optional<double> value = parse_whole<double>(text);
  // from_chars also reads "inf" and "nan", and a NaN would pass both range comparisons in
  // parse_seconds.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<pc::VirtualTime> parse_seconds(std::string_view text) {
  std::optional<double> seconds = parse_decimal(text);
  if (!seconds || *seconds < 0 || *seconds > MAX_SECONDS) return std::nullopt;
  return pc::units_from_seconds(*seconds);
}

std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> items;
  for (;;) {
    std::size_t at = text.find(separator);
    // Without a separator, at is npos and substr takes the rest. "a,,b" gives "a", "" and "b"; an
    // empty text gives one empty item. The items point into the caller's text.
    items.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return items;
    text.remove_prefix(at + 1);
  }
}

}  // namespace host
