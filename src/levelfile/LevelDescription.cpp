/*
 * Works out how much room a level gives its characters, and looks up its objects by id. Bounds
 * grows one box over the spawns and the objects' outlines, then widens it by the margins.
 */
#include "levelfile/LevelDescription.h"

#include <algorithm>
#include <cmath>

namespace tandem {
namespace {

void Grow(platform::Vector2& min, platform::Vector2& max, platform::Vector2 p) {
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

}  // namespace

void LevelDescription::Bounds(platform::Vector2& min, platform::Vector2& max) const {
  // Starting from a spawn instead of zero keeps (0, 0) out of the box when nothing stands there.
  min = max = spawnCharacter1;
  Grow(min, max, spawnCharacter2);
  Grow(min, max, spawnDoor);
  for (const auto& object : objects) {
    const LevelShape& shape = object.shape;
    float reach = 0.0f;
    switch (shape.kind) {
      case LevelShape::Kind::Point:
        break;
      case LevelShape::Kind::Circle:
        reach = shape.radius;
        break;
      case LevelShape::Kind::Box:
        for (const float sx : {-0.5f, 0.5f})
          for (const float sy : {-0.5f, 0.5f}) Grow(min, max, shape.ToWorld({sx * shape.size.x, sy * shape.size.y}));
        // Half the diagonal, the farthest a corner gets from the centre: a 4 by 3 box reaches 2.5
        // at any angle.
        reach = 0.5f * std::hypot(shape.size.x, shape.size.y);
        break;
      case LevelShape::Kind::Polygon:
        for (const auto& v : shape.vertices) {
          Grow(min, max, shape.ToWorld(v));
          reach = std::max(reach, std::hypot(v.x, v.y));
        }
        break;
    }
    // A turning platform sweeps the whole circle it reaches; everything else stays put or
    // moves between points that are objects of the map themselves.
    const KindReach kindReach = TraitsOf(object.kind).reach;
    if (shape.kind == LevelShape::Kind::Circle || kindReach == KindReach::Turning) {
      Grow(min, max, {shape.centre.x - reach, shape.centre.y - reach});
      Grow(min, max, {shape.centre.x + reach, shape.centre.y + reach});
    } else {
      Grow(min, max, shape.centre);
    }
    // With the bottom margin taken off below, a spawner puts min.y at −36 or lower.
    if (kindReach == KindReach::Sinking) Grow(min, max, {shape.centre.x, kSpawnedPlatformSinkHeight});
  }
  min = {min.x - kSideMargin, min.y - kBottomMargin};
  max = {max.x + kSideMargin, max.y + kTopMargin};
}

const LevelObjectDescription* LevelDescription::FindObject(int id) const {
  const auto found =
      std::find_if(objects.begin(), objects.end(), [id](const LevelObjectDescription& o) { return o.id == id; });
  // The pointer leads into `objects`, so adding or removing elements there can leave it dangling.
  return found == objects.end() ? nullptr : &*found;
}

}  // namespace tandem
