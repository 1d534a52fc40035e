#pragma once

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
  /// Seconds per degree of turn about z; default 0.02.
  float duration = 0.02f;
};

}  // namespace tandem
