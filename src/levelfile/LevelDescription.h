#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levelfile/LevelObjectDescription.h"
#include "levelfile/TerrainTheme.h"
#include "platform/Vector2.h"

namespace tandem {

/// Everything a level map says, checked: what a level build turns into scene objects.
/// World units, y up, (0, 0) the middle of the map and of the screen.
struct LevelDescription {
  platform::Vector2 spawnCharacter1{};
  platform::Vector2 spawnCharacter2{};
  platform::Vector2 spawnDoor{};
  /// Every object of the map, the spawn points too, in file order (layers as stored,
  /// depth first through groups; objects as stored).
  std::vector<LevelObjectDescription> objects;
  /// Ids of the obstacles to reset at level start, in order; an id may appear twice.
  std::vector<int> obstacles;
  /// The map's `terrain` property; nothing lets the level's page choose.
  std::optional<TerrainTheme> terrain;

  /// The simple ways of winning that the shortcut searcher holds against a level, as the
  /// map's `shortcutsAllowed` property spells them: holding one arrow (with or without a
  /// jump on a rhythm), and one or two timed jumps with an arrow held.
  static constexpr std::array<std::string_view, 2> kShortcutFamilies{"hold", "jumps"};
  /// Those of kShortcutFamilies that are this level's lesson (level 1 teaches running), in
  /// the map's order; `shortcutsReason` says why, and is required with them.
  std::vector<std::string> shortcutsAllowed;
  std::string shortcutsReason;
  /// The map's `unsolved` property: why the level ships without a solution script on
  /// purpose (a draft). Empty: a missing solution is a fault.
  std::string unsolved;

  /// Room around the level's objects that a character may use, world units: beside them
  /// (3), below them (20: a sinking platform carries its rider down a long way) and above
  /// them for jumps and lifts (12).
  static constexpr float kSideMargin = 3.0f;
  static constexpr float kBottomMargin = 20.0f;
  static constexpr float kTopMargin = 12.0f;
  /// World height a spawned platform sinks to before it hides, world units; −16. Its
  /// rider goes down with it, so the bounds reach that far under every spawner.
  static constexpr float kSpawnedPlatformSinkHeight = -16.0f;
  /// The space a character may be in: every object's extent and the spawns, widened by
  /// the margins above. A character outside it has left the level.
  void Bounds(platform::Vector2& min, platform::Vector2& max) const;

  /// The object with Tiled id `id`, or nullptr.
  [[nodiscard]] const LevelObjectDescription* FindObject(int id) const;
};

}  // namespace tandem
