// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>

namespace audio {
namespace {

constexpr double KAISER_BETA = 9.0;         // about 90 dB of stopband attenuation
constexpr double CUTOFF_OF_NYQUIST = 0.91;  // centre of the transition band, as a share of the lower Nyquist

double bessel_i0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
  }
  return sum;
}

// Coefficient for an input sample `offset` input samples away from the output time.
double windowed_sinc(double offset, double cutoff) {
  const double half_width = Resampler::TAPS / 2.0;
  const double x = offset / half_width;
  if (std::abs(x) >= 1.0) return 0.0;
  const double window = bessel_i0(KAISER_BETA * std::sqrt(1.0 - x * x)) / bessel_i0(KAISER_BETA);
  const double t = 2.0 * cutoff * offset;
  const double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
  return 2.0 * cutoff * sinc * window;
}

// The two dot products of one output, the whole cost of resampling; on x86 built for AVX2 as well, for
// processors that have it (other targets, WebAssembly among them, have no such clones).
#if defined(__x86_64__) || defined(__i386__)
#define HDEMO_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define HDEMO_AVX2_CLONE
#endif
HDEMO_AVX2_CLONE void dot_products(const float* window, const float* low, const float* high, float& sum_low,
                                   float& sum_high) {
  float a = 0.0f;
  float b = 0.0f;
  for (int k = 0; k < Resampler::TAPS; ++k) {
    a += window[k] * low[k];
    b += window[k] * high[k];
  }
  sum_low = a;
  sum_high = b;
}

}  // namespace

Resampler::Resampler(int64_t input_rate, int64_t output_rate) : input_rate_(input_rate) {
  if (input_rate <= 0) throw std::invalid_argument("sample rates must be positive");
  retune(output_rate);

  // Cutoff in cycles per input sample.
  const double cutoff =
      0.5 * CUTOFF_OF_NYQUIST * std::min(1.0, static_cast<double>(output_rate) / static_cast<double>(input_rate));
  kernel_.resize(static_cast<size_t>(PHASES + 1) * TAPS);
  for (int phase = 0; phase <= PHASES; ++phase) {
    // Tap k weighs input sample (position - TAPS/2 + 1 + k) for an output phase/PHASES past position.
    double row[TAPS];
    double sum = 0.0;
    for (int k = 0; k < TAPS; ++k) {
      row[k] = windowed_sinc(static_cast<double>(phase) / PHASES + TAPS / 2 - 1 - k, cutoff);
      sum += row[k];
    }
    for (int k = 0; k < TAPS; ++k) kernel_[static_cast<size_t>(phase) * TAPS + k] = static_cast<float>(row[k] / sum);
  }
  // Silence before the first input sample, so that output 0 lines up with input 0.
  history_.assign(TAPS / 2 - 1, 0.0f);
  position_ = TAPS / 2 - 1;
}

void Resampler::retune(int64_t output_rate) {
  if (output_rate <= 0) throw std::invalid_argument("sample rates must be positive");
  const int64_t divisor = std::gcd(input_rate_, output_rate);
  const int64_t input = input_rate_ / divisor;
  const int64_t output = output_rate / divisor;
  // The way from the current input sample to the next output time, in the new unit.
  if (output_rate_ > 0) fraction_ = static_cast<int64_t>(static_cast<long double>(fraction_) * output / output_rate_);
  input_step_ = input / output;
  step_fraction_ = input % output;
  output_rate_ = output;
}

float Resampler::interpolate(const float* window) const {
  const int64_t scaled = fraction_ * PHASES;
  const auto phase = static_cast<size_t>(scaled / output_rate_);
  const float weight = static_cast<float>(scaled % output_rate_) / static_cast<float>(output_rate_);
  const float* low = &kernel_[phase * TAPS];
  const float* high = low + TAPS;
  float sum_low = 0.0f;
  float sum_high = 0.0f;
  dot_products(window, low, high, sum_low, sum_high);
  return sum_low + (sum_high - sum_low) * weight;
}

void Resampler::process(std::span<const float> in, std::vector<float>& out) {
  history_.insert(history_.end(), in.begin(), in.end());
  const auto available = static_cast<int64_t>(history_.size());
  while (position_ + TAPS / 2 < available) {
    out.push_back(interpolate(&history_[static_cast<size_t>(position_ - (TAPS / 2 - 1))]));
    position_ += input_step_;
    fraction_ += step_fraction_;
    if (fraction_ >= output_rate_) {
      fraction_ -= output_rate_;
      ++position_;
    }
  }
  // Keep only the input that later outputs still need.
  const int64_t needed_from = std::min(position_ - (TAPS / 2 - 1), available);
  if (needed_from > 0) {
    history_.erase(history_.begin(), history_.begin() + needed_from);
    position_ -= needed_from;
  }
}

}  // namespace audio
