#include "presentation/AmbientMover.h"

#include <cmath>
#include <numbers>

#include "platform/Runtime.h"

namespace tandem {
namespace {

float Wave(double t, double period) {
  return static_cast<float>(std::sin(2.0 * std::numbers::pi * t / period));
}

}  // namespace

double AmbientMover::PhaseAt(float x, float y) {
  return std::fmod(std::abs(static_cast<double>(x) * 0.71 + static_cast<double>(y) * 0.37), 10.0);
}

void AmbientMover::OnFirstFrame() {
  basePosition_ = transform().LocalPosition();
  baseAngles_ = transform().LocalEulerAngles();
  baseScale_ = transform().LocalScale();
}

void AmbientMover::OnFrame() {
  const double t = runtime().Time().Now().Value() + phase;
  platform::Vector3 position = basePosition_;
  platform::Vector3 angles = baseAngles_;
  platform::Vector3 scale = baseScale_;
  switch (motion) {
    case AmbientMotion::None:
      return;
    case AmbientMotion::Sway: {
      const float degrees = kSwayDegrees * Wave(t, kSwayPeriod);
      const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
      angles.z += degrees;
      // Keeps the middle of the bottom edge in place while the picture turns about its centre.
      position.x -= halfHeight * std::sin(radians);
      position.y += halfHeight * (std::cos(radians) - 1.0f);
      break;
    }
    case AmbientMotion::Bob:
      position.y += kBobHeight * Wave(t, kBobPeriod);
      break;
    case AmbientMotion::Drift:
      position.x += kDriftWidth * Wave(t, kDriftPeriod);
      break;
    case AmbientMotion::Pulse: {
      const float grow = 1.0f + kPulseGrowth * Wave(t, kPulsePeriod);
      scale = {scale.x * grow, scale.y * grow, scale.z};
      break;
    }
  }
  // Each write marks the object and its children changed; most motions move one of the three.
  platform::Transform& pose = transform();
  if (pose.LocalPosition() != position) pose.SetLocalPosition(position);
  if (pose.LocalEulerAngles() != angles) pose.SetLocalEulerAngles(angles);
  if (pose.LocalScale() != scale) pose.SetLocalScale(scale);
}

}  // namespace tandem
