#pragma once

#include "platform/scene/LayerMask.h"

namespace tandem {

class PlayerController;

/// What a character asks of the level it plays in, and what it tells it. The level
/// implements it and is handed to both characters at scene assembly; without one a
/// character finds no ground layers, no door and no screen edge, and its death starts
/// nothing.
class CharacterLevel {
 public:
  virtual ~CharacterLevel() = default;

  /// The physics layers the ground query looks in.
  [[nodiscard]] virtual platform::LayerMask GroundLayers() const = 0;
  /// World x of the level's right edge; portals wrap between it and its mirror.
  [[nodiscard]] virtual float RightEdge() const = 0;
  /// Whether the level's exit door is there and has not yet accepted an opening push.
  [[nodiscard]] virtual bool ExitDoorShut() const = 0;
  /// `character` touched something deadly and has just died; the level decides what
  /// follows (the lose sequence, unless an outcome is already settled).
  virtual void CharacterDied(PlayerController& character) = 0;
};

}  // namespace tandem
