#pragma once

#include "levelfile/PlatformRotateKind.h"
#include "obstacles/Obstacle.h"
#include "platform/Vector3.h"

namespace tandem {

struct ObjectBuild;

/// A platform that turns back and forth between two orientations, the shortest way.
class PlatformRotate : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("PlatformRotate", "Activion"); }
  /// "angle": degrees clockwise, as Tiled shows a rotation.
  void ReportTimeline(TimelineChannels& channels) const override;

  platform::Vector3 startRotate{};
  platform::Vector3 endRotate{};
  /// Seconds per degree of turn about z; default the level file's (PlatformRotateSettings).
  float duration = PlatformRotateSettings{}.duration;
};

/// A turning platform of the map: ground on a kinematic body, which carries its riders.
PlatformRotate& Build(PlatformRotateKind, const ObjectBuild& build, const PlatformRotateSettings& settings);

}  // namespace tandem
