#pragma once

#include <optional>

#include "levelfile/LevelDescription.h"
#include "platform/Vector2.h"

namespace tandem {

/// A designer's warning: can a character get out of the level, past every wall and floor,
/// by running, jumping and falling? A rough search over the level in one-unit cells: from
/// each spawn it runs over floors, jumps up to kJumpCells and falls; it stops at a barrier
/// or a portal and goes through holes. Moving platforms count where they start. A level
/// that passes can still be left in ways this does not foresee (a lift); one that fails
/// has an open edge a player will find.
class EscapeCheck {
 public:
  /// How far the highest jump lifts a character, cells (world units); 4.
  static constexpr int kJumpCells = 4;
  /// Largest grid searched, cells across and up; larger levels are not searched; 2000.
  static constexpr int kMaxCells = 2000;

  /// A world point outside every wall and floor that a character can reach, if any.
  [[nodiscard]] static std::optional<platform::Vector2> FindWayOut(const LevelDescription& level);
};

}  // namespace tandem
