// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "audio/opl_stream.h"

namespace audio_test {

// Keeps every sample it is given.
struct CollectSink final : audio::SampleSink {
  std::vector<float> samples;
  void add_samples(std::span<const float> in) override { samples.insert(samples.end(), in.begin(), in.end()); }
};

}  // namespace audio_test
