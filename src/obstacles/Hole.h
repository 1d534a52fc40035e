#pragma once

#include "obstacles/Obstacle.h"

namespace tandem {

/// A hole entrance (tag "HoleIn"): a character touching it comes out at `holeOut`.
class Hole : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}

  platform::GameObject* holeOut = nullptr;
};

}  // namespace tandem
