#pragma once

#include "obstacles/Obstacle.h"
#include "platform/Prefab.h"

namespace tandem {

/// Decoration with a bullet template that nothing fires.
class Plant : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}

  platform::Prefab templateBullet;
};

}  // namespace tandem
