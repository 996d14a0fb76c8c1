// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/audio_options.h"

#include <charconv>

namespace audio {

// Accepts the text only if the number fills it: "150" gives 150, while "", "+5", "50%", "201" and
// int overflow give nothing.
std::optional<int> parse_volume_percent(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > MAX_VOLUME_PERCENT) {
    return std::nullopt;
  }
  return value;
}

}  // namespace audio
