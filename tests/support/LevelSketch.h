#pragma once

#include <string>
#include <utility>
#include <vector>

#include "levelfile/LevelDescription.h"

namespace tandem::test {

/// Builds small level descriptions in code for tests: ground boxes, obstacles and the
/// spawn points, in world units. Every obstacle added is listed in order.
class LevelSketch {
 public:
  LevelSketch() {
    level_.spawnCharacter1 = {-2.0f, -9.1f};
    level_.spawnCharacter2 = {2.0f, -9.1f};
    level_.spawnDoor = {15.0f, -8.0f};
  }

  /// A floor across the whole screen with its top at y = −10.
  LevelSketch& Floor() { return Ground({0.0f, -11.0f}, {60.0f, 2.0f}); }

  LevelSketch& Ground(platform::Vector2 centre, platform::Vector2 size) {
    Add(LevelObjectKind::Ground, centre, size);
    return *this;
  }
  LevelSketch& Spawns(platform::Vector2 one, platform::Vector2 two, platform::Vector2 door) {
    level_.spawnCharacter1 = one;
    level_.spawnCharacter2 = two;
    level_.spawnDoor = door;
    return *this;
  }
  LevelSketch& Barrier(platform::Vector2 centre, platform::Vector2 size) {
    Add(LevelObjectKind::Barrier, centre, size).tag = "Barrier";
    return *this;
  }
  /// Adds any object; obstacles are appended to the obstacle list.
  LevelObjectDescription& Add(LevelObjectKind kind, platform::Vector2 centre, platform::Vector2 size,
                              ObstacleSettings settings = std::monostate{}) {
    LevelObjectDescription o;
    o.id = nextId_++;
    o.name = std::string(KindName(kind)) + std::to_string(o.id);
    o.kind = kind;
    o.tag = std::string(DefaultTag(kind));
    o.shape.kind = kind == LevelObjectKind::Point || kind == LevelObjectKind::HoleOut ? LevelShape::Kind::Point
                                                                                          : LevelShape::Kind::Box;
    o.shape.centre = centre;
    o.shape.size = size;
    o.settings = std::move(settings);
    if (IsObstacle(kind)) level_.obstacles.push_back(o.id);
    level_.objects.push_back(o);
    return level_.objects.back();
  }
  [[nodiscard]] int LastId() const { return nextId_ - 1; }
  [[nodiscard]] LevelDescription Build() const { return level_; }

 private:
  LevelDescription level_;
  int nextId_ = 1;
};

}  // namespace tandem::test
