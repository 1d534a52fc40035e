/*
 * Stores a polygon's corners and builds its outline on request; construction goes through
 * SetPoints, so one count check covers both entries.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cassert>
#include <utility>

namespace tandem::platform {

PolygonCollider2D::PolygonCollider2D(GameObject& owner, std::vector<Vector2> points) : Collider2D(owner) {
  SetPoints(std::move(points));
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  assert(points.size() >= 3 && points.size() <= kMaxPoints);
  points_ = std::move(points);
  MarkChanged();
}

Collider2D::Outline PolygonCollider2D::LocalOutline() const {
  Outline outline;
  outline.kind = Outline::Kind::Polygon;
  // The offset goes into the outline only, so Points() keeps returning the corners as given.
  for (const Vector2 p : points_) outline.points[outline.pointCount++] = p + Offset();
  return outline;
}

}  // namespace tandem::platform
