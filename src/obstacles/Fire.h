#pragma once

#include "levelfile/FireKind.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/Routine.h"

namespace tandem {

namespace platform {
class AnimationController;
}
struct ObjectBuild;

/// A fire jet: off for delayOn, on for delayOff, over and over from the level start.
class Fire : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("Fire", "Activion"); }
  /// "on": whether the flame burns.
  void ReportTimeline(TimelineChannels& channels) const override;

  void TurnOnFire();
  void TurnOffFire();
  platform::Routine RoutineStart();

  /// The flame (a deadly "Barrier"); active while the fire is on.
  platform::GameObject* fireObj = nullptr;
  platform::AnimationController* fireAnimation = nullptr;
  /// Seconds spent off before each switch-on; default the level file's (FireSettings).
  float delayOn = FireSettings{}.delayOn;
  /// Seconds spent on before each switch-off; default the level file's (FireSettings).
  float delayOff = FireSettings{}.delayOff;
};

/// A fire of the map: its resting picture and animation on the object, and the flame, the
/// part that burns, on a child that shows from the start when `startOn`.
Fire& Build(FireKind, const ObjectBuild& build, const FireSettings& settings);

}  // namespace tandem
