#pragma once

#include <span>

#include "levelfile/LevelObjectKind.h"

namespace tandem {

namespace platform {
class GameObject;
}
struct LevelObjectDescription;
class Obstacle;

/// Every obstacle kind a level can hold, listed explicitly: each entry adds the kind's
/// component to a built object and fills its fields from the level file.
class ObstacleRegistry {
 public:
  struct Entry {
    LevelObjectKind kind;
    Obstacle& (*attach)(platform::GameObject& object, const LevelObjectDescription& description);
  };

  [[nodiscard]] static std::span<const Entry> All();
  /// The entry of `kind`, or null for kinds that are not obstacles.
  [[nodiscard]] static const Entry* Find(LevelObjectKind kind);
};

}  // namespace tandem
