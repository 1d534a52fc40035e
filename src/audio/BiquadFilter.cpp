/*
 * Each factory turns a frequency and q into six coefficients, and the constructor divides them by
 * a0 so that Process needs no division. Process keeps the last two inputs and outputs as state, so
 * one filter serves one continuous signal and samples must arrive in order.
 */
#include "audio/BiquadFilter.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace tandem {
namespace {
struct Angles {
  double cosW;
  double alpha;
};

Angles AnglesFor(double hz, double q, double sampleRate) {
  // A frequency between 0 and half the sample rate keeps w between 0 and pi, so alpha is positive
  // and a0 = 1 + alpha cannot be zero.
  assert(hz > 0.0 && hz < sampleRate / 2.0 && q > 0.0);
  const double w = 2.0 * std::numbers::pi * hz / sampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

BiquadFilter BiquadFilter::LowPass(double cutoffHz, double q, double sampleRate) {
  const auto [c, alpha] = AnglesFor(cutoffHz, q, sampleRate);
  return {(1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

BiquadFilter BiquadFilter::HighPass(double cutoffHz, double q, double sampleRate) {
  const auto [c, alpha] = AnglesFor(cutoffHz, q, sampleRate);
  return {(1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

BiquadFilter BiquadFilter::BandPass(double centreHz, double q, double sampleRate) {
  const auto [c, alpha] = AnglesFor(centreHz, q, sampleRate);
  return {alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * c, 1.0 - alpha};
}

BiquadFilter BiquadFilter::HighShelf(double cornerHz, double gainDb, double q, double sampleRate) {
  const auto [c, alpha] = AnglesFor(cornerHz, q, sampleRate);
  // Divided by 40, not 20, because `a` is the square root of the shelf gain: 6 dB gives a = 1.41
  // and a gain of about 2.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double s = 2.0 * std::sqrt(a) * alpha;
  return {a * ((a + 1.0) + (a - 1.0) * c + s), -2.0 * a * ((a - 1.0) + (a + 1.0) * c), a * ((a + 1.0) + (a - 1.0) * c - s),
          (a + 1.0) - (a - 1.0) * c + s,       2.0 * ((a - 1.0) - (a + 1.0) * c),      (a + 1.0) - (a - 1.0) * c - s};
}

BiquadFilter::BiquadFilter(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

float BiquadFilter::Process(float input) {
  const double x = input;
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must move first, or x1_ would be lost. The history stays in double, so
  // rounding to float does not feed back.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void BiquadFilter::Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

}  // namespace tandem
