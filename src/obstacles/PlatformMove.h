#pragma once

#include "levelfile/PlatformMoveKind.h"
#include "obstacles/Obstacle.h"
#include "platform/Vector3.h"

namespace tandem {

struct ObjectBuild;

/// A platform that shuttles between two points, optionally spinning one turn a second.
class PlatformMove : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("PlatformMove", "Activion"); }
  /// "x" and "y" of where it is.
  void ReportTimeline(TimelineChannels& channels) const override;

  platform::Vector3 startPos{};
  platform::Vector3 endPos{};
  /// Seconds per world unit of one leg; default the level file's (PlatformMoveSettings).
  float duration = PlatformMoveSettings{}.duration;
  bool canRotate = false;

  /// One clockwise turn per second while spinning: degrees about z per loop; −360.
  static constexpr float kSpinPerSecond = -360.0f;
};

/// A moving platform of the map: ground on a kinematic body, which carries its riders.
PlatformMove& Build(PlatformMoveKind, const ObjectBuild& build, const PlatformMoveSettings& settings);

}  // namespace tandem
