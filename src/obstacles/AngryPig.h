#pragma once

#include "levelfile/AngryPigKind.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/Routine.h"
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

  /// The charges of the sequence take turns by name, but both run the same way: back at
  /// startPos, then a straight run to endPos.
  void GoToStart();
  void GoToEnd();
  platform::Routine RoutineOnStart();

  platform::AnimationController* anim = nullptr;
  platform::Vector3 startPos{};
  platform::Vector3 endPos{};
  /// Seconds per world unit of a charge; default the level file's (AngryPigSettings).
  float duration = AngryPigSettings{}.duration;

  /// Time between charges, seconds; 2.
  static constexpr platform::Seconds kChargeInterval{2.0};

 private:
  void Charge();
};

/// An enemy of the map: its deadly trigger and its picture, calm or angry, facing the way
/// it charges.
AngryPig& Build(AngryPigKind, const ObjectBuild& build, const AngryPigSettings& settings);

}  // namespace tandem
