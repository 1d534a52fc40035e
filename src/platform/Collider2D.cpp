/*
 * Ties each collider's registration with the physics world to its lifetime, and finds its body by
 * walking up the parents.
 */
#include "platform/Collider2D.h"

#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"

namespace tandem::platform {

// The derived part does not exist yet, so Register must not call LocalOutline.
Collider2D::Collider2D(GameObject& owner) : Component(owner) { runtime().Physics().Register(*this); }

Collider2D::~Collider2D() { runtime().Physics().Unregister(*this); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (GameObject* o = &gameObject(); o != nullptr; o = o->Parent())
    if (auto* body = o->GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

}  // namespace tandem::platform
