#include "audio/Oscillator.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace tandem {

Oscillator::Oscillator(Waveform waveform, double sampleRate)
    : waveform_(waveform), sampleRate_(sampleRate) {
  assert(sampleRate > 0.0);
}

float Oscillator::Next() {
  double value = 0.0;
  switch (waveform_) {
    case Waveform::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Waveform::Square:
      value = Square();
      break;
    case Waveform::Triangle:
      value = Triangle();
      break;
    case Waveform::Saw:
      value = Saw();
      break;
  }
  phase_ += increment_;
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ -= std::floor(phase_);
  return static_cast<float>(value);
}

double Oscillator::Square() const {
  double value = phase_ < pulseWidth_ ? 1.0 : -1.0;
  value += Blep(phase_);
  double falling = phase_ - pulseWidth_;
  falling -= std::floor(falling);
  value -= Blep(falling);
  return value;
}

double Oscillator::Triangle() const {
  // Starts at zero and rises, like the sine, so a note begins without a step.
  const double p = phase_ + 0.25 - std::floor(phase_ + 0.25);
  return 1.0 - 4.0 * std::abs(p - 0.5);
}

double Oscillator::Saw() const { return 2.0 * phase_ - 1.0 - Blep(phase_); }

// Polynomial correction around a unit step at phase 0; t is the distance past the edge.
double Oscillator::Blep(double t) const {
  const double dt = std::abs(increment_);
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace tandem
