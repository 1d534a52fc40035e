#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Vector2.h"

namespace tandem {

/// Decides whether Box2D can take a polygon as it stands: it asserts or silently drops
/// vertices on shapes with too many corners, tiny edges, no area or a dent.
class PolygonCheck {
 public:
  /// Box2D's b2_linearSlop: shortest edge, and how far a vertex must stand off the line of
  /// any edge. World units; 0.005.
  static constexpr double kLinearSlop = 0.005;
  /// Box2D's b2_maxPolygonVertices; 8.
  static constexpr int kMaxVertices = 8;
  /// Smallest area of a polygon; world units squared; 0.0001.
  static constexpr double kMinArea = 1e-4;

  /// Why `vertices` (any winding) is no Box2D polygon, as a sentence about "polygon", or
  /// nothing. Vertex numbers in the sentence count from 1 in the order given. When the
  /// polygon is fine, `vertices` comes back counter-clockwise.
  [[nodiscard]] static std::optional<std::string> Check(std::vector<platform::Vector2>& vertices);

  /// Positive for counter-clockwise vertices.
  [[nodiscard]] static double SignedArea(const std::vector<platform::Vector2>& vertices);

  /// The centre of mass of the enclosed area; the mean of the vertices when there is no area.
  [[nodiscard]] static platform::Vector2 Centroid(const std::vector<platform::Vector2>& vertices);
};

}  // namespace tandem
