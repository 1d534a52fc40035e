/*
 * Keeps a body registered with the physics world from construction to destruction and stores what
 * game code asks of it. Mass marks the object changed, the velocity setters raise a flag and
 * notify the world, and forces only add up.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {

Rigidbody2D::Rigidbody2D(GameObject& owner, BodyType type) : Component(owner), type_(type) {
  runtime().Physics().Register(*this);
}

Rigidbody2D::~Rigidbody2D() { runtime().Physics().Unregister(*this); }

void Rigidbody2D::SetMass(float mass) {
  assert(mass > 0.0f);
  mass_ = mass;
  MarkChanged();
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  velocityChanged_ = true;
  runtime().Physics().NoteVelocityChange();
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  velocityChanged_ = true;
  runtime().Physics().NoteVelocityChange();
}

// Adding (1, 0) and then (2, 0) leaves (3, 0) pending.
void Rigidbody2D::AddForce(Vector2 force) { pendingForce_ = pendingForce_ + force; }

}  // namespace tandem::platform
