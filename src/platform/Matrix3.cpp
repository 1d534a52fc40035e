/*
 * Builds, combines and inverts 3x3 matrices that act on column vectors, so in a product the
 * right-hand factor applies first. Angles are in degrees at the interface, and the arithmetic
 * stays in double until a vector is returned. Rotation and ToEulerDegrees rely on the same turn
 * order, so a change to one needs the matching change in the other.
 */
#include "platform/Matrix3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tandem::platform {
namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

double Normalized(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  // An angle such as -1e-12 has just become almost 360 and would round to 360 as a float, so it
  // snaps to 0.
  if (d >= 360.0 - 1e-9) d = 0.0;
  return d;
}
}  // namespace

Matrix3 Matrix3::Identity() {
  Matrix3 r;
  for (int i = 0; i < 3; ++i) r.m[i][i] = 1.0;
  return r;
}

Matrix3 Matrix3::Scale(Vector3 s) {
  Matrix3 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

namespace {

/// Cosine of an angle in radians. Most angles of a 2D scene are zero; for them the
/// answer is the one std::cos gives, without calling it.
double Cos(double radians) { return radians == 0.0 ? 1.0 : std::cos(radians); }
/// Sine; for a zero angle that zero itself, sign included, as std::sin gives it.
double Sin(double radians) { return radians == 0.0 ? radians : std::sin(radians); }

}  // namespace

// Equals Ry * Rx * Rz: the turn about z applies first, then x, then y. With z = 90 alone, (1, 0,
// 0) goes to (0, 1, 0).
Matrix3 Matrix3::Rotation(Vector3 e) {
  const double a = e.x * kDegToRad, b = e.y * kDegToRad, g = e.z * kDegToRad;
  const double ca = Cos(a), sa = Sin(a), cb = Cos(b), sb = Sin(b), cg = Cos(g), sg = Sin(g);
  Matrix3 r;
  r.m[0] = {cb * cg + sb * sa * sg, -cb * sg + sb * sa * cg, sb * ca};
  r.m[1] = {ca * sg, ca * cg, -sa};
  r.m[2] = {-sb * cg + cb * sa * sg, sb * sg + cb * sa * cg, cb * ca};
  return r;
}

Vector3 Matrix3::ToEulerDegrees() const {
  // This entry is -sin(x) in Rotation. Rounding can push it slightly past 1, where asin would give
  // NaN. The matrix must be free of scale for the angles to hold.
  const double sx = std::clamp(-m[1][2], -1.0, 1.0);
  const double x = std::asin(sx);
  double y = 0.0, z = 0.0;
  if (std::abs(std::cos(x)) > 1e-6) {
    // Both arguments carry the factor cos(x), which is positive here and cancels out.
    y = std::atan2(m[0][2], m[2][2]);
    z = std::atan2(m[1][0], m[1][1]);
  } else {
    // With x at 90 or -90, y and z turn about the same axis, so z stays 0 and y takes the whole
    // turn: x = 90, y = 50, z = 20 comes back as y = 30.
    y = std::atan2(-m[2][0], m[0][0]);
  }
  return {static_cast<float>(Normalized(x * kRadToDeg)), static_cast<float>(Normalized(y * kRadToDeg)),
          static_cast<float>(Normalized(z * kRadToDeg))};
}

// For a pure rotation this is also the inverse.
Matrix3 Matrix3::Transposed() const {
  Matrix3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
  return r;
}

Matrix3 Matrix3::Inverse() const {
  const auto& a = m;
  const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                     a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                     a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  Matrix3 r;
  if (std::abs(det) < 1e-30) return r;  // degenerate scale: collapse rather than divide by zero
  const double inv = 1.0 / det;
  // Each entry is a cofactor, taken with row and column swapped, over the determinant. For scale
  // (2, 4, 5) the determinant is 40 and this entry is 20 / 40 = 0.5.
  r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  return r;
}

Vector3 Matrix3::Apply(Vector3 v) const {
  return {static_cast<float>(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z),
          static_cast<float>(m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z),
          static_cast<float>(m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z)};
}

Matrix3 operator*(const Matrix3& a, const Matrix3& b) {
  // The sums below accumulate into r, so it must start as all zeros.
  Matrix3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}

}  // namespace tandem::platform
