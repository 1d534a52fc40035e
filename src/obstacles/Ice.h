#pragma once

#include "levelfile/IceKind.h"
#include "obstacles/Obstacle.h"

namespace tandem {

struct ObjectBuild;

/// A block of ice (tag "Trap") that falls away shortly after a character first touches it.
class Ice : public Obstacle {
 public:
  explicit Ice(platform::GameObject& owner);
  void Activion() override;
  /// "falls": 0.5 from the touch until it gives way, 1 once it holds nobody up.
  void ReportTimeline(TimelineChannels& channels) const override;
  void FallDown();

  bool isActivion = false;

  /// Delay from the first touch to the fall, seconds; 0.2.
  static constexpr platform::Seconds kFallDelay{0.2};
  /// How far the ice falls, world units, and how long it takes, seconds; 10 and 1.
  static constexpr float kFallDistance = 10.0f;
  static constexpr platform::Seconds kFallDuration{1.0};
};

/// An ice block of the map: ground to stand on until it falls.
Ice& Build(IceKind, const ObjectBuild& build, std::monostate);

}  // namespace tandem
