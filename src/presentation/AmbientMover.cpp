#include "presentation/AmbientMover.h"

#include <cmath>
#include <numbers>

#include "platform/scene/Runtime.h"
#include "platform/scene/Application.h"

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
  // Nothing but the drawing reads these poses (see the class), and each is a function of
  // the clock alone: a frame nobody draws can leave them, and the next drawn frame shows
  // exactly what it would have shown.
  if (!runtime().DrawsFrames()) return;
  // Only the part of the pose a motion moves is written: the rest stays at its first-frame
  // value anyway, since nothing else moves these objects, and each write marks the object
  // and its children changed.
  // With reduced motion the picture stands still where it was placed: at time 0 every
  // wave below is 0.
  const bool still = runtime().App().ReducedMotion();
  if (still && shownStill_) return;
  shownStill_ = still;
  const double t = still ? 0.0 : runtime().Time().Now().Value() + phase;
  platform::Transform& pose = transform();
  switch (motion) {
    case AmbientMotion::None:
      return;
    case AmbientMotion::Sway: {
      const float degrees = kSwayDegrees * Wave(t, kSwayPeriod);
      const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
      platform::Vector3 position = basePosition_;
      platform::Vector3 angles = baseAngles_;
      angles.z += degrees;
      // Keeps the middle of the bottom edge in place while the picture turns about its centre.
      position.x -= halfHeight * std::sin(radians);
      position.y += halfHeight * (std::cos(radians) - 1.0f);
      pose.SetLocalPosition(position);
      pose.SetLocalEulerAngles(angles);
      return;
    }
    case AmbientMotion::Bob: {
      platform::Vector3 position = basePosition_;
      position.y += kBobHeight * Wave(t, kBobPeriod);
      pose.SetLocalPosition(position);
      return;
    }
    case AmbientMotion::Drift: {
      platform::Vector3 position = basePosition_;
      position.x += kDriftWidth * Wave(t, kDriftPeriod);
      pose.SetLocalPosition(position);
      return;
    }
    case AmbientMotion::Pulse: {
      const float grow = 1.0f + kPulseGrowth * Wave(t, kPulsePeriod);
      pose.SetLocalScale({baseScale_.x * grow, baseScale_.y * grow, baseScale_.z});
      return;
    }
  }
}

}  // namespace tandem
