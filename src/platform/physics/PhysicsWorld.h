#pragma once

#include <memory>
#include <vector>

#include "platform/scene/LayerMask.h"
#include "platform/Vector2.h"

namespace tandem::platform {

class Collider2D;
class Rigidbody2D;
class Runtime;

/// The 2D physics world of a runtime. The runtime calls Step() once per fixed step
/// (Clock::kFixedDeltaTime), right after every component's OnFixedStep. A step:
///   1. syncs the simulation with the scene: objects inactive in hierarchy, disabled
///      colliders and unsimulated bodies are taken out (their contacts end); bodies whose
///      transform game code moved are placed there; kinematic bodies get the velocity that
///      brings them to their transform's pose by the end of the step;
///   2. simulates 0.02 s;
///   3. writes dynamic bodies' poses back into their transforms;
///   4. delivers the contact events queued since the last delivery, to every active and
///      enabled component on each collider's own object, with the other collider:
///      OnTriggerBegin/End when either collider is a trigger, otherwise OnCollisionBegin.
///      Events of a collider destroyed in the meantime are dropped.
///
/// Contacts (triggers included) only happen where at least one of the two bodies is
/// dynamic: a kinematic or static trigger never notices a static or kinematic collider.
/// Bodies never sleep, so a moved trigger or a gravity change always reaches them.
/// Everything runs in creation order, so equal inputs give bit-identical results.
///
/// A sync only visits objects whose GameObject::Revision moved since their last sync
/// (plus kinematic bodies after a step): a still static scenery costs nothing per step.
class PhysicsWorld {
 public:
  /// Gravity of a new world, m/s²; (0, -9.81).
  static constexpr Vector2 kDefaultGravity{0.0f, -9.81f};
  /// Solver iterations per step for velocities; 8.
  static constexpr int kVelocityIterations = 8;
  /// Solver iterations per step for positions; 3.
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  [[nodiscard]] Vector2 Gravity() const;
  void SetGravity(Vector2 gravity);

  /// Whether colliders on layers `a` and `b` touch; every pair does by default.
  [[nodiscard]] bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  /// One fixed step: sync, simulate, write back, deliver contacts.
  void Step();

  /// Takes out now what is inactive, disabled or destroyed, and delivers the contact ends
  /// (and any other queued events) at once instead of after the next step. A level
  /// teardown calls it, so that no contact of the old level reaches the new one.
  void EndContactsOfRemoved();

  /// Every collider in the world overlapping the circle whose object's layer is in
  /// `mask`, triggers included, in creation order. Sees the scene as it is now: what
  /// changed since the last sync is synced first, and kinematic bodies count at their
  /// transform's pose. Candidates come from Box2D's broadphase, so the cost follows what
  /// is near the circle, not the size of the world.
  [[nodiscard]] std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius,
                                                         LayerMask mask = LayerMask::All());
  /// The same into `found`, cleared first: for a caller that asks every step and keeps
  /// its buffer, so that the query allocates nothing.
  void OverlapCircleAll(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& found);

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  /// A body's velocity was set: the next sync passes it on. Cheaper than a changed
  /// object, since no collider of the body needs a look.
  void NoteVelocityChange();
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tandem::platform
