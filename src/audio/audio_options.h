// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound settings a user can give: which OPL back end plays, how loud, or none at all.
#include <optional>
#include <string_view>

#include "audio/opl_chip.h"

namespace audio {

inline constexpr int MAX_VOLUME_PERCENT = 200;

struct AudioOptions {
  OplBackend backend = OplBackend::nuked;
  int volume_percent = 100;
  bool mute = false;

  // No sound is made: muted, or the silent back end.
  bool silent() const { return mute || backend == OplBackend::none || volume_percent == 0; }
  float volume() const { return static_cast<float>(volume_percent) / 100.0f; }
  // The back end that plays: the silent one when muted.
  OplBackend playing_backend() const { return mute ? OplBackend::none : backend; }
};

// A whole number from 0 to MAX_VOLUME_PERCENT, or nothing.
std::optional<int> parse_volume_percent(std::string_view text);

}  // namespace audio
