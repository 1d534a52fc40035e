#pragma once

#include "obstacles/Obstacle.h"

namespace tandem {

class PlayerController;

/// Holds one character captive at its spawn point until the other brings the key.
class Cage : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void OnStart() override;
  void Activion() override;

  PlayerController* target = nullptr;
  /// Holds the first character when true, the second (the pink one) when false.
  bool isPlayer1 = false;

  /// Drawing order of the held character's sprite: behind the bars, then in front; 1, 3.
  static constexpr int kHeldSortingOrder = 1;
  static constexpr int kFreedSortingOrder = 3;

 private:
  void SetTargetSortingOrder(int order) const;
};

}  // namespace tandem
