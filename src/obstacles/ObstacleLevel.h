#pragma once

namespace tandem {

class PlayerController;

/// What an obstacle asks of the level it stands in. The level implements it and hands
/// itself to each of its obstacles before restarting them.
class ObstacleLevel {
 public:
  virtual ~ObstacleLevel() = default;

  /// The first character, or the second (the pink one) when `first` is false.
  [[nodiscard]] virtual PlayerController& Character(bool first) const = 0;
  /// World x of the level's right edge; portals stand just beyond it and its mirror.
  [[nodiscard]] virtual float RightEdge() const = 0;
};

}  // namespace tandem
