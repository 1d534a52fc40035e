#pragma once

#include "levelfile/PlatformRotateKind.h"
#include "obstacles/Obstacle.h"
#include "platform/Vector3.h"

namespace tandem {

/// A platform that turns back and forth between two orientations, the shortest way.
class PlatformRotate : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override { ReportNotImplemented("PlatformRotate", "Activion"); }

  platform::Vector3 startRotate{};
  platform::Vector3 endRotate{};
  /// Seconds per degree of turn about z; default the level file's (PlatformRotateSettings).
  float duration = PlatformRotateSettings{}.duration;
};

}  // namespace tandem
