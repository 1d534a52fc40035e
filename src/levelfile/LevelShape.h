#pragma once

#include <vector>

#include "platform/Vector2.h"

namespace tandem {

/// The outline of a map object in world units (y up, one unit a map tile). A body built
/// from it sits at `centre`, turned by `angle`; sizes and vertices are in that body's frame.
struct LevelShape {
  enum class Kind { Point, Box, Circle, Polygon };

  Kind kind = Kind::Point;
  /// World position of the body: a rectangle's or ellipse's middle, a polygon's centroid.
  platform::Vector2 centre{};
  /// Degrees counter-clockwise (Tiled's clockwise rotation, negated).
  float angle = 0.0f;
  /// Box: full width and height.
  platform::Vector2 size{};
  /// Circle: radius.
  float radius = 0.0f;
  /// Polygon: 3 to 8 vertices, counter-clockwise and convex (for objects with a body),
  /// relative to `centre` before turning by `angle`.
  std::vector<platform::Vector2> vertices;

  /// World position of `local`, a point in the body's frame.
  [[nodiscard]] platform::Vector2 ToWorld(platform::Vector2 local) const;
};

}  // namespace tandem
