#pragma once

namespace tandem {

namespace platform {
class GameObject;
}
struct LevelObjectDescription;
class Obstacle;

/// Adds each obstacle kind's component to a built object and fills its fields from the
/// level file. It follows the list of kinds (levelfile/LevelObjectKinds.h): every kind
/// whose traits say it is an obstacle needs an overload here, or the build fails.
class ObstacleRegistry {
 public:
  /// The obstacle added to `object` for `description`'s kind, or null for kinds that are
  /// not obstacles.
  static Obstacle* Attach(platform::GameObject& object, const LevelObjectDescription& description);
};

}  // namespace tandem
