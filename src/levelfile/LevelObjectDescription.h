#pragma once

#include <string>

#include "levelfile/LevelObjectKind.h"
#include "levelfile/LevelShape.h"
#include "levelfile/ObstacleSettings.h"

namespace tandem {

/// One object of a level map, checked and converted to world units.
struct LevelObjectDescription {
  /// Tiled's object id, unique within the map (1 or more).
  int id = 0;
  /// Tiled's object name; may be empty.
  std::string name;
  LevelObjectKind kind = LevelObjectKind::Decoration;
  /// The kind's default tag or the object's `tag` property; empty for untagged objects.
  std::string tag;
  LevelShape shape;
  /// The settings matching `kind`; std::monostate for kinds without any.
  ObstacleSettings settings;
};

}  // namespace tandem
