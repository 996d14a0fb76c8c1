// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measures of rendered sound for comparing two renders of the same music.
#include <cmath>
#include <cstddef>
#include <vector>

namespace audio_test {

inline double rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

inline double decibels(double ratio) { return 20.0 * std::log10(ratio); }

// RMS in consecutive windows of `window` samples: the loudness contour of the sound.
inline std::vector<double> envelope(const std::vector<float>& samples, size_t window) {
  std::vector<double> out;
  for (size_t start = 0; start + window <= samples.size(); start += window) {
    double sum = 0.0;
    for (size_t i = start; i < start + window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    out.push_back(std::sqrt(sum / static_cast<double>(window)));
  }
  return out;
}

// Pearson correlation over the common length of two sequences.
inline double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const size_t n = std::min(a.size(), b.size());
  double mean_a = 0.0, mean_b = 0.0;
  for (size_t i = 0; i < n; ++i) mean_a += a[i], mean_b += b[i];
  mean_a /= static_cast<double>(n);
  mean_b /= static_cast<double>(n);
  double cov = 0.0, var_a = 0.0, var_b = 0.0;
  for (size_t i = 0; i < n; ++i) {
    cov += (a[i] - mean_a) * (b[i] - mean_b);
    var_a += (a[i] - mean_a) * (a[i] - mean_a);
    var_b += (b[i] - mean_b) * (b[i] - mean_b);
  }
  return cov / std::sqrt(var_a * var_b);
}

}  // namespace audio_test
