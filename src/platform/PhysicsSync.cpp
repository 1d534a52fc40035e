#include "platform/PhysicsWorldImpl.h"

#include <cassert>

#include "platform/Runtime.h"

namespace tandem::platform {

void PhysicsWorld::Impl::CreateBody(BodySlot& slot, BodyType type) {
  const Transform& t = slot.object->transform();
  b2BodyDef def;
  def.type = ToB2(type);
  def.position = ToB2(t.Position().XY());
  def.angle = t.EulerAngles().z * kRadiansPerDegree;
  def.allowSleep = false;
  if (const Rigidbody2D* rb = slot.rigidbody) {
    def.fixedRotation = rb->fixedRotation_;
    def.gravityScale = rb->gravityScale_;
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * kRadiansPerDegree;
  }
  slot.body = world.CreateBody(&def);
  slot.appliedType = type;
  slot.massStale = true;
  slot.needsPlacement = false;
  RecordPose(slot);
}

/// Brings the body to its transform: teleports a moved dynamic or static body, and
/// gives a kinematic one the velocity that reaches the pose at the end of the step.
void PhysicsWorld::Impl::Place(BodySlot& slot) {
  b2Body& body = *slot.body;
  const Transform& t = slot.object->transform();
  const Vector2 position = t.Position().XY();
  const float degrees = t.EulerAngles().z;
  const bool moved = position != slot.syncedPosition || degrees != slot.syncedDegrees;
  if (slot.needsPlacement || (slot.appliedType != BodyType::Kinematic && moved)) {
    body.SetTransform(ToB2(position), degrees * kRadiansPerDegree);
    FixturesMoved(body);
    slot.needsPlacement = false;
    RecordPose(slot);
  }
  if (slot.appliedType == BodyType::Kinematic) {
    // Angles are not wrapped: a tween may spin the transform past 360 degrees.
    const b2Vec2 toTarget = ToB2(position) - body.GetPosition();
    body.SetLinearVelocity((1.0f / kStepSeconds) * toTarget);
    body.SetAngularVelocity((degrees * kRadiansPerDegree - body.GetAngle()) / kStepSeconds);
  }
}

void PhysicsWorld::Impl::SyncBody(BodySlot& slot) {
  Rigidbody2D& rb = *slot.rigidbody;
  if (!IsIn(rb)) {
    if (slot.body != nullptr && slot.body->IsEnabled()) {
      FixturesGone(*slot.body);
      slot.body->SetEnabled(false);  // ends its contacts (queued)
      slot.needsPlacement = true;
    }
    return;
  }
  if (slot.body == nullptr) {
    CreateBody(slot, rb.type_);
  } else if (!slot.body->IsEnabled()) {
    slot.body->SetEnabled(true);
    FixturesMoved(*slot.body);
  }
  b2Body& body = *slot.body;
  if (slot.appliedType != rb.type_) {
    body.SetType(ToB2(rb.type_));
    FixturesMoved(body);
    slot.appliedType = rb.type_;
    slot.needsPlacement = true;
    slot.massStale = true;
  }
  if (body.GetGravityScale() != rb.gravityScale_) body.SetGravityScale(rb.gravityScale_);
  if (body.IsFixedRotation() != rb.fixedRotation_) {
    body.SetFixedRotation(rb.fixedRotation_);
    slot.massStale = true;
  }
  if (slot.appliedMass != rb.mass_) slot.massStale = true;
  if (rb.velocityChanged_) {
    body.SetLinearVelocity(ToB2(rb.velocity_));
    body.SetAngularVelocity(rb.angularVelocity_ * kRadiansPerDegree);
    rb.velocityChanged_ = false;
  }
  Place(slot);
}

/// The body a live collider belongs to now: its Rigidbody2D's (null while that one is
/// taken out), or its own static body.
PhysicsWorld::Impl::BodySlot* PhysicsWorld::Impl::OwnerFor(ColliderSlot& slot) {
  Collider2D& collider = *slot.collider;
  if (!IsIn(collider)) return nullptr;
  if (Rigidbody2D* rb = collider.AttachedRigidbody()) {
    BodySlot* body = Find(*rb);
    return body != nullptr && body->body != nullptr && IsIn(*rb) ? body : nullptr;
  }
  if (!slot.ownBody) {
    slot.ownBody = std::make_unique<BodySlot>();
    slot.ownBody->object = &collider.gameObject();
    CreateBody(*slot.ownBody, BodyType::Static);
  } else {
    Place(*slot.ownBody);
  }
  return slot.ownBody.get();
}

void PhysicsWorld::Impl::ApplyMass(BodySlot& slot) {
  slot.massStale = false;
  if (slot.appliedType != BodyType::Dynamic) return;
  b2Body& body = *slot.body;
  const float mass = slot.rigidbody->mass_;
  // Box2D derives mass from density; keep its centre and inertia shape, set the mass.
  body.ResetMassData();
  b2MassData data;
  body.GetMassData(&data);
  data.I *= mass / data.mass;
  data.mass = mass;
  body.SetMassData(&data);
  slot.appliedMass = mass;
}

/// Brings the simulation up to the scene. Only slots whose object changed since their
/// last sync are visited (kinematic bodies too, after a step), in creation order: an
/// unchanged slot would have been left as it is anyway, so the result is the same as
/// syncing everything, bit for bit.
///
/// A query needs the shapes and poses only: velocities (game code's, and those that
/// bring kinematic bodies to their poses) wait for the step's sync, which reaches the
/// same velocities from the same poses.
void PhysicsWorld::Impl::Sync(bool forQuery) {
  const std::uint64_t now = runtime.LastRevision();
  // Colliders only change with a stamp or a removal; a step or a new velocity concerns
  // the bodies alone.
  const bool collidersDue = now != syncedRevision || syncPending || syncEverything;
  if (!collidersDue && (forQuery || (!stepped && !velocityPending))) return;
  for (const auto& slot : bodies) {
    const std::uint64_t revision = slot->object->Revision();
    // A kinematic body moved in the step; between steps its velocity stays what it was.
    const bool kinematicAfterStep =
        !forQuery && stepped && slot->body != nullptr && slot->appliedType == BodyType::Kinematic;
    const bool velocityDue = !forQuery && slot->rigidbody->velocityChanged_;
    if (!syncEverything && !kinematicAfterStep && slot->syncedRevision == revision && !velocityDue) continue;
    SyncBody(*slot);
    slot->syncedRevision = revision;
  }
  if (collidersDue) {
    for (const auto& slot : colliders) {
      const std::uint64_t revision = slot->object->Revision();
      if (!syncEverything && !slot->forceSync && slot->syncedRevision == revision) continue;
      SyncCollider(*slot);
      slot->syncedRevision = revision;
      slot->forceSync = false;
    }
  }
  for (const auto& slot : bodies)
    if (slot->massStale && slot->body != nullptr && IsIn(*slot->rigidbody)) ApplyMass(*slot);
  // Syncing reads the scene and never writes it, so no stamp moved meanwhile.
  assert(runtime.LastRevision() == now);
  syncedRevision = now;
  syncPending = false;
  syncEverything = false;
  if (forQuery) return;
  stepped = false;
  velocityPending = false;
}

/// Writes the dynamic bodies' poses into their transforms. The stamps this puts on
/// their subtrees need no sync where only a moved body's own pose changed: its slot
/// reads the pose back, and its colliders' outlines in its frame depend only on local
/// transforms below it and on scales, which it leaves alone.
void PhysicsWorld::Impl::WriteBack() {
  // The step's sync brought every slot up to this stamp, and Box2D changed no object.
  const std::uint64_t before = runtime.LastRevision();
  assert(before == syncedRevision);
  std::vector<BodySlot*>& moved = movedScratch;
  moved.clear();
  for (const auto& slot : bodies) {
    if (slot->body == nullptr || !IsIn(*slot->rigidbody)) continue;
    Rigidbody2D& rb = *slot->rigidbody;
    rb.velocity_ = FromB2(slot->body->GetLinearVelocity());
    rb.angularVelocity_ = slot->body->GetAngularVelocity() * kDegreesPerRadian;
    if (slot->appliedType == BodyType::Dynamic) moved.push_back(slot.get());
  }
  // Parents first, so that a child body's world pose is not shifted by its parent's.
  // A stable insertion sort: there are a handful of bodies, usually already in order,
  // and std::stable_sort would allocate a buffer every step.
  std::vector<std::size_t>& depths = depthScratch;
  depths.clear();
  for (const BodySlot* slot : moved) depths.push_back(Depth(*slot->object));
  for (std::size_t i = 1; i < moved.size(); ++i) {
    BodySlot* const slot = moved[i];
    const std::size_t depth = depths[i];
    std::size_t j = i;
    for (; j > 0 && depth < depths[j - 1]; --j) {
      moved[j] = moved[j - 1];
      depths[j] = depths[j - 1];
    }
    moved[j] = slot;
    depths[j] = depth;
  }
  for (BodySlot* slot : moved) {
    Transform& t = slot->object->transform();
    const b2Vec2 p = slot->body->GetPosition();
    t.SetPosition({p.x, p.y, t.Position().z});
    if (!slot->rigidbody->fixedRotation_) {
      Vector3 euler = t.EulerAngles();
      euler.z = slot->body->GetAngle() * kDegreesPerRadian;
      t.SetEulerAngles(euler);
    }
  }
  for (BodySlot* slot : moved) {
    RecordPose(*slot);
    slot->writtenBack = true;
  }
  if (runtime.LastRevision() != before) AccountForWriteBack(before);
  for (BodySlot* slot : moved) slot->writtenBack = false;
}

/// Marks as synced what the write-back stamped and a sync would leave as it is; when
/// that is everything, the next sync has no collider to look at.
void PhysicsWorld::Impl::AccountForWriteBack(std::uint64_t before) {
  bool everything = true;
  for (const auto& slot : bodies) {
    const std::uint64_t revision = slot->object->Revision();
    if (revision <= before) continue;
    if (slot->writtenBack)
      slot->syncedRevision = revision;
    else
      everything = false;  // e.g. a kinematic body riding on a moved one
  }
  for (const auto& slot : colliders) {
    const std::uint64_t revision = slot->object->Revision();
    if (revision <= before) continue;
    if (slot->owner != nullptr && slot->owner->writtenBack && !slot->forceSync)
      slot->syncedRevision = revision;
    else
      everything = false;
  }
  if (everything) syncedRevision = runtime.LastRevision();
}

}  // namespace tandem::platform
