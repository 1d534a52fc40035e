#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace tandem::platform {

/// A convex polygon of 3 to 8 points in the object's local space (moved by the offset).
/// A non-convex outline collides as its convex hull.
class PolygonCollider2D : public Collider2D {
 public:
  explicit PolygonCollider2D(GameObject& owner, std::vector<Vector2> points);

  [[nodiscard]] const std::vector<Vector2>& Points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 private:
  [[nodiscard]] Outline LocalOutline() const override;

  std::vector<Vector2> points_;
};

}  // namespace tandem::platform
