/*
 * Plain value arithmetic on two floats, usable in constant expressions except for Length, which
 * calls std::sqrt.
 */
#pragma once

#include <cmath>

namespace tandem::platform {

/// A 2D vector of 32-bit floats: velocities, UI positions and sizes.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // Compares exactly, without tolerance, so results that differ only by rounding are unequal.
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

  [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // The squares are summed in float, so components beyond about 1.8e19 overflow to infinity.
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace tandem::platform
