#pragma once

#include <array>

#include "platform/Vector3.h"

namespace tandem::platform {

/// A 3x3 matrix for composing rotations and scales of transforms; row-major, column vectors.
struct Matrix3 {
  std::array<std::array<double, 3>, 3> m{};

  [[nodiscard]] static Matrix3 Identity();
  [[nodiscard]] static Matrix3 Scale(Vector3 s);
  /// Rotation of Euler angles in degrees, applied about z, then x, then y.
  [[nodiscard]] static Matrix3 Rotation(Vector3 eulerDegrees);
  [[nodiscard]] Vector3 ToEulerDegrees() const;  // inverse of Rotation, angles in [0, 360)
  [[nodiscard]] Matrix3 Transposed() const;
  [[nodiscard]] Matrix3 Inverse() const;
  [[nodiscard]] Vector3 Apply(Vector3 v) const;
  friend Matrix3 operator*(const Matrix3& a, const Matrix3& b);
};

}  // namespace tandem::platform
