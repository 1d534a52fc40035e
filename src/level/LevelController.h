#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace tandem {

class Manager;
class Obstacle;
class ObstacleLevel;

/// Sits on the root of every level template: where the characters and the door start,
/// and which obstacles are reset when the level starts. The template instance is always
/// placed at the origin, so these are world positions too.
class LevelController : public platform::Component {
 public:
  using Component::Component;

  platform::Vector3 posSpawnCharacter1{};
  platform::Vector3 posSpawnCharacter2{};
  platform::Vector3 posSpawnDoor{};
  /// Reset in this order at every level start; an entry may appear twice.
  std::vector<Obstacle*> obstacles;
  /// Lower-left and upper-right corners of the space a character may be in, world units:
  /// what the level's objects cover, with room to jump and fall. Outside it, it dies.
  platform::Vector2 boundsMin{-1.0e6f, -1.0e6f};
  platform::Vector2 boundsMax{1.0e6f, 1.0e6f};

  [[nodiscard]] bool Contains(platform::Vector2 p) const {
    return p.x >= boundsMin.x && p.x <= boundsMax.x && p.y >= boundsMin.y && p.y <= boundsMax.y;
  }

  /// Puts the level into its starting state: the level manager's characters and door at
  /// the spawn points, then every listed obstacle restarted. The manager's level build does
  /// the same in two halves, with the characters and the door shown and reset between
  /// them, so nothing else calls this.
  void OnStart();
  /// Moves both characters and the door of `manager` to their spawn points.
  void PlaceAtSpawns(const Manager& manager) const;
  /// Restarts each obstacle of `obstacles` in `level`, in list order.
  void StartObstacles(ObstacleLevel& level) const;
};

}  // namespace tandem
