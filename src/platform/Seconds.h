#pragma once

#include <compare>

namespace tandem::platform {

/// A span or point of game time in seconds. Kept apart from bare floats so that a
/// duration cannot be passed where a progress fraction or a speed is expected.
/// Double precision: game time grows for the whole run and waits compare against it.
class Seconds {
 public:
  constexpr Seconds() = default;
  constexpr explicit Seconds(double value) : value_(value) {}

  [[nodiscard]] constexpr double Value() const { return value_; }

  friend constexpr Seconds operator+(Seconds a, Seconds b) { return Seconds(a.value_ + b.value_); }
  friend constexpr Seconds operator-(Seconds a, Seconds b) { return Seconds(a.value_ - b.value_); }
  friend constexpr Seconds operator*(Seconds a, double s) { return Seconds(a.value_ * s); }
  friend constexpr Seconds operator*(double s, Seconds a) { return Seconds(a.value_ * s); }
  friend constexpr double operator/(Seconds a, Seconds b) { return a.value_ / b.value_; }
  constexpr Seconds& operator+=(Seconds b) {
    value_ += b.value_;
    return *this;
  }
  constexpr Seconds& operator-=(Seconds b) {
    value_ -= b.value_;
    return *this;
  }
  friend constexpr auto operator<=>(Seconds a, Seconds b) = default;

 private:
  double value_ = 0.0;
};

namespace literals {
constexpr Seconds operator""_s(long double v) { return Seconds(static_cast<double>(v)); }
constexpr Seconds operator""_s(unsigned long long v) { return Seconds(static_cast<double>(v)); }
}  // namespace literals

/// Timing comparisons tolerate this much rounding so that a wait of 0.5 s started at a
/// frame boundary of a 1/60 s clock ends exactly on frame 30, not one frame late.
inline constexpr Seconds kTimeEpsilon{1e-9};

}  // namespace tandem::platform
