/*
 * Describes a box to the physics world as a four-point polygon in local units, with each setter
 * marking the collider changed.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cassert>

namespace tandem::platform {

BoxCollider2D::BoxCollider2D(GameObject& owner, Vector2 size) : Collider2D(owner) { SetSize(size); }

void BoxCollider2D::SetSize(Vector2 size) {
  assert(size.x > 0.0f && size.y > 0.0f);
  size_ = size;
  MarkChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  assert(radius >= 0.0f);
  edgeRadius_ = radius;
  MarkChanged();
}

Collider2D::Outline BoxCollider2D::LocalOutline() const {
  const Vector2 c = Offset();
  const Vector2 h = size_ * 0.5f;
  Outline outline;
  outline.kind = Outline::Kind::Polygon;
  outline.radius = edgeRadius_;
  // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
  // -0.5), (1, 0.5), (-1, 0.5).
  outline.points = {Vector2{c.x - h.x, c.y - h.y}, Vector2{c.x + h.x, c.y - h.y}, Vector2{c.x + h.x, c.y + h.y},
                    Vector2{c.x - h.x, c.y + h.y}};
  outline.pointCount = 4;
  return outline;
}

}  // namespace tandem::platform
