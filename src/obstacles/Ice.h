#pragma once

#include "obstacles/Obstacle.h"

namespace tandem {

/// A block of ice (tag "Trap") that falls away shortly after a character first touches it.
class Ice : public Obstacle {
 public:
  explicit Ice(platform::GameObject& owner);
  void Activion() override;
  void FallDown();

  bool isActivion = false;

  /// Delay from the first touch to the fall, seconds; 0.2.
  static constexpr platform::Seconds kFallDelay{0.2};
  /// How far the ice falls, world units, and how long it takes, seconds; 10 and 1.
  static constexpr float kFallDistance = 10.0f;
  static constexpr platform::Seconds kFallDuration{1.0};
};

}  // namespace tandem
