#pragma once

#include "levelfile/AngryPigKind.h"
#include "obstacles/Obstacle.h"
#include "platform/Routine.h"
#include "platform/Vector3.h"

namespace tandem {

namespace platform {
class AnimationController;
}
struct ObjectBuild;

/// An enemy that charges from startPos to endPos every two seconds; a charge that takes
/// longer is cut short by the next, which puts it back at startPos.
class AngryPig : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override {}
  /// "x" and "y" of where it is, and "charging".
  void ReportTimeline(TimelineChannels& channels) const override;

  /// One charge: back at startPos, then a straight run to endPos.
  void Charge();
  platform::Routine RoutineOnStart();

  platform::AnimationController* anim = nullptr;
  platform::Vector3 startPos{};
  platform::Vector3 endPos{};
  /// Seconds per world unit of a charge; default the level file's (AngryPigSettings).
  float duration = AngryPigSettings{}.duration;

  /// Time between charges, seconds; 2.
  static constexpr platform::Seconds kChargeInterval{2.0};
};

/// An enemy of the map: its deadly trigger and its picture, calm or angry, facing the way
/// it charges.
AngryPig& Build(AngryPigKind, const ObjectBuild& build, const AngryPigSettings& settings);

}  // namespace tandem
