/*
 * Describes a circle to the physics world by its centre and radius in local units.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cassert>

namespace tandem::platform {

CircleCollider2D::CircleCollider2D(GameObject& owner, float radius) : Collider2D(owner) { SetRadius(radius); }

void CircleCollider2D::SetRadius(float radius) {
  // A circle of radius 0 would get no fixture, as HasArea requires more.
  assert(radius > 0.0f);
  radius_ = radius;
  MarkChanged();
}

Collider2D::Outline CircleCollider2D::LocalOutline() const {
  Outline outline;
  outline.kind = Outline::Kind::Circle;
  outline.centre = Offset();
  outline.radius = radius_;
  return outline;
}

}  // namespace tandem::platform
