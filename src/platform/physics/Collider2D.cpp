/*
 * Ties a collider's lifetime to its registration in the physics world and finds the body it
 * belongs to.
 */
#include "platform/physics/Collider2D.h"

#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {

// The derived shape is not constructed yet, so Register must not ask for LocalOutline.
Collider2D::Collider2D(GameObject& owner) : Component(owner) { runtime().Physics().Register(*this); }

Collider2D::~Collider2D() { runtime().Physics().Unregister(*this); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (GameObject* o = &gameObject(); o != nullptr; o = o->Parent())
    if (auto* body = o->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

}  // namespace tandem::platform
