#pragma once

#include <vector>

#include "level/LevelObjectDescription.h"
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
  /// Width and height of the whole map, world units; zero when not known. Ground at the
  /// map's sides and bottom is drawn on past them, so a wider or taller screen shows the
  /// ground going on instead of cut off.
  platform::Vector2 mapSize{};

  /// The object with Tiled id `id`, or nullptr.
  [[nodiscard]] const LevelObjectDescription* FindObject(int id) const;
};

}  // namespace tandem
