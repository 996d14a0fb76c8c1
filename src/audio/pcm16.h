// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Float samples (1.0 = full scale) to 16-bit PCM, rounded and held at the limits rather than wrapped.
#include <cmath>
#include <cstdint>

namespace audio {

inline int16_t to_pcm16(float sample) {
  const float scaled = std::nearbyint(sample * 32768.0f);
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<int16_t>(scaled);
}

}  // namespace audio
