#pragma once

namespace tandem {

/// Physics layers of the game's objects.
struct PhysicsLayers {
  /// Untagged scenery and triggers that only characters should meet.
  static constexpr int kDefault = 0;
  /// Floors, walls, platforms and ice: what characters stand on.
  static constexpr int kGround = 8;
  /// Both characters. They pass through each other, so moving in step never jams them.
  static constexpr int kPlayer = 9;
  /// Keys: they meet characters and cages but never stop anything.
  static constexpr int kPickup = 10;
};

}  // namespace tandem
