/*
 * Value arithmetic on three floats, with conversions to and from Vector2 that drop z or set it to
 * zero.
 */
#pragma once

#include <cmath>

#include "platform/Vector2.h"

namespace tandem::platform {

/// A 3D vector of 32-bit floats: world and local positions, scales and Euler angles (degrees).
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // Leaving out z gives a point in the z = 0 plane.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Explicit, so a Vector2 does not silently become a Vector3 in a call.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  // Exact comparison; a NaN component makes a vector unequal even to itself.
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;

  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // `t` is not clamped: from 2 to 6, 0.25 gives 3 and 1.5 gives 8. At 1 rounding may miss `b`
  // slightly.
  [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
};

}  // namespace tandem::platform
