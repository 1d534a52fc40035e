#pragma once

#include "platform/scene/Component.h"
#include "platform/Vector3.h"
#include "world/AmbientMotion.h"

namespace tandem {

/// Moves its object gently on game time, around the pose it had on its first frame. Only
/// for objects without a collider: it must never change what the physics sees. Nothing
/// else may set the object's local pose after its first frame: each frame writes only the
/// part the motion moves (position, turn or scale) and leaves the rest as it found it then.
/// In frames nobody draws (Runtime::DrawsFrames) it does nothing; with reduced motion
/// (Application) the object stands still in the pose it was placed in.
class AmbientMover : public platform::Component {
 public:
  using Component::Component;
  void OnFirstFrame() override;
  void OnFrame() override;

  AmbientMotion motion = AmbientMotion::None;
  /// Seconds added to the clock, so that neighbours do not move in step; default 0.
  double phase = 0.0;
  /// Half the picture's height, world units: a sway turns about its bottom edge; default 0.
  float halfHeight = 0.0f;

  /// Largest sway either way, degrees; 3.
  static constexpr float kSwayDegrees = 3.0f;
  /// Seconds of one sway back and forth; 3.
  static constexpr double kSwayPeriod = 3.0;
  /// Height of a bob either way, world units; 0.15.
  static constexpr float kBobHeight = 0.15f;
  /// Seconds of one bob; 2.
  static constexpr double kBobPeriod = 2.0;
  /// Distance of a drift either way, world units; 0.8.
  static constexpr float kDriftWidth = 0.8f;
  /// Seconds of one drift there and back; 14.
  static constexpr double kDriftPeriod = 14.0;
  /// Growth of a pulse either way, fraction of the size; 0.06.
  static constexpr float kPulseGrowth = 0.06f;
  /// Seconds of one pulse; 1.6.
  static constexpr double kPulsePeriod = 1.6;

  /// A phase taken from a position, so that the same level always looks the same.
  [[nodiscard]] static double PhaseAt(float x, float y);

 private:
  platform::Vector3 basePosition_{};
  platform::Vector3 baseAngles_{};
  platform::Vector3 baseScale_{1.0f, 1.0f, 1.0f};
  /// The still pose of reduced motion is written.
  bool shownStill_ = false;
};

}  // namespace tandem
