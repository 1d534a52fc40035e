#pragma once

#include "obstacles/Obstacle.h"

namespace tandem {

/// A plant standing in the level; touching it does nothing.
class Plant : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}
};

}  // namespace tandem
