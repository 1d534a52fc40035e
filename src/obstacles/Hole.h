#pragma once

#include "characters/HoleEntrance.h"
#include "obstacles/Obstacle.h"

namespace tandem {

/// A hole entrance (tag "HoleIn"): a character touching it comes out at `holeOut`.
class Hole : public Obstacle, public HoleEntrance {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}
  [[nodiscard]] const platform::GameObject* Exit() const override { return holeOut; }

  platform::GameObject* holeOut = nullptr;
};

}  // namespace tandem
