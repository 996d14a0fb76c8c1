// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A band-limited sample-rate converter: a Kaiser-windowed sinc, 64 taps, in 64 phases with linear
// interpolation between neighbouring phases. The cutoff sits just below the lower rate's Nyquist
// frequency, so from 49,716 Hz to 48,000 or 44,100 Hz the audible band passes flat and what lies above
// the device's Nyquist frequency is removed rather than folded back. Output times are tracked as exact
// fractions of the input clock, so no drift builds up over hours.
#include <cstdint>
#include <span>
#include <vector>

namespace audio {

class Resampler {
 public:
  static constexpr int TAPS = 64;
  static constexpr int PHASES = 64;

  Resampler(int64_t input_rate, int64_t output_rate);

  // Appends to `out` every output sample that the input received so far determines. The output lags
  // the input by TAPS / 2 input samples.
  void process(std::span<const float> in, std::vector<float>& out);

  // Goes on at another output rate from the next output on, without a jump in the output's phase: for
  // following a device whose clock is a little off. The filter stays as made for the first rates.
  void retune(int64_t output_rate);

 private:
  float interpolate(const float* window) const;

  int64_t input_rate_;  // as given
  int64_t input_step_;  // input samples per output sample: input_step_ + step_fraction_ / output_rate_
  int64_t step_fraction_;
  int64_t output_rate_ = 0;  // both rates divided by their greatest common divisor
  int64_t position_ = 0;     // index in history_ of the input sample at or before the next output time
  int64_t fraction_ = 0;     // and how far past it, in 1 / output_rate_
  std::vector<float> history_;
  std::vector<float> kernel_;  // (PHASES + 1) rows of TAPS coefficients
};

}  // namespace audio
