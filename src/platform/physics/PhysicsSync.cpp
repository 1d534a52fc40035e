#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/Runtime.h"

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
  if (slot.rigidbody != nullptr) dynamicBodiesStale = true;
  // Own static bodies are made anew at times; a serial orders them when they wake.
  if (slot.serial == 0) slot.serial = nextBodySerial++;
  MarkMassStale(slot);
  slot.needsPlacement = false;
  RecordPose(slot);
}

/// Brings the body to its transform: teleports a moved dynamic or static body, and
/// gives a kinematic one the velocity that reaches the pose at the end of the step.
void PhysicsWorld::Impl::Place(BodySlot& slot) {
  b2Body& body = *slot.body;
  Vector2 position;
  float degrees = 0.0f;
  TransformPose(slot, position, degrees);
  const bool moved = position != slot.syncedPosition || degrees != slot.syncedDegrees;
  if (slot.dormant) {
    // Out of the simulation: the pose waits for it to come back, and a kinematic body's
    // velocity is what it would be in it.
    if (slot.appliedType == BodyType::Kinematic) {
      slot.dormantVelocity = (1.0f / kStepSeconds) * (ToB2(position) - slot.dormantPosition);
      slot.dormantAngularVelocity = (degrees * kRadiansPerDegree - slot.dormantRadians) / kStepSeconds;
    }
    return;
  }
  if (slot.needsPlacement || (slot.appliedType != BodyType::Kinematic && moved)) {
    // A static body moved after it was placed: game code moves it.
    if (!slot.needsPlacement && slot.appliedType == BodyType::Static) NoteMobile(slot);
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
    if (slot.dormant) {
      // Taken out while out of the simulation: it comes back in as any body taken out.
      slot.dormant = false;
      slot.needsPlacement = true;
    }
    return;
  }
  if (slot.body == nullptr) {
    CreateBody(slot, rb.type_);
  } else if (!slot.body->IsEnabled() && !slot.dormant) {
    slot.body->SetEnabled(true);
    FixturesMoved(*slot.body);
  }
  b2Body& body = *slot.body;
  if (slot.appliedType != rb.type_) {
    ++staticLayoutRevision;  // static ground may come or go
    body.SetType(ToB2(rb.type_));
    FixturesMoved(body);
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) UpdateQueryProxy(SlotOf(*f));
    slot.appliedType = rb.type_;
    dynamicBodiesStale = true;
    slot.needsPlacement = true;
    MarkMassStale(slot);
    if (rb.type_ == BodyType::Dynamic && slot.dormant) Wake(slot);
  }
  // A moving body back in the world (or new to it) is listed to leave the simulation
  // when far from every dynamic body.
  if (slot.appliedType == BodyType::Kinematic || slot.mobile) NoteMobile(slot);
  if (body.GetGravityScale() != rb.gravityScale_) body.SetGravityScale(rb.gravityScale_);
  if (body.IsFixedRotation() != rb.fixedRotation_) {
    body.SetFixedRotation(rb.fixedRotation_);
    MarkMassStale(slot);
  }
  if (slot.appliedMass != rb.mass_) MarkMassStale(slot);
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
  const float mass = slot.rigidbody->mass_;
  if (slot.appliedType != BodyType::Dynamic) {
    // Box2D gives other bodies no mass; remembering the setting keeps it from looking
    // stale at every sync.
    slot.appliedMass = mass;
    return;
  }
  b2Body& body = *slot.body;
  // Box2D derives mass from density; keep its centre and inertia shape, set the mass.
  body.ResetMassData();
  b2MassData data;
  body.GetMassData(&data);
  data.I *= mass / data.mass;
  data.mass = mass;
  body.SetMassData(&data);
  slot.appliedMass = mass;
}

const std::vector<PhysicsWorld::Impl::BodySlot*>& PhysicsWorld::Impl::DynamicBodies() {
  if (!dynamicBodiesStale) return dynamicBodies;
  dynamicBodiesStale = false;
  dynamicBodies.clear();
  for (const auto& slot : bodies)
    if (slot->rigidbody != nullptr && slot->appliedType == BodyType::Dynamic) dynamicBodies.push_back(slot.get());
  return dynamicBodies;
}

void PhysicsWorld::Impl::MarkMassStale(BodySlot& slot) {
  slot.massStale = true;
  if (slot.rigidbody == nullptr || slot.massListed) return;
  slot.massListed = true;
  massStaleBodies.push_back(&slot);
}

void PhysicsWorld::Impl::ApplyStaleMasses() {
  if (massStaleBodies.empty()) return;
  std::sort(massStaleBodies.begin(), massStaleBodies.end(),
            [](const BodySlot* a, const BodySlot* b) { return a->serial < b->serial; });
  // One taken out stays listed until it is back in the world.
  std::erase_if(massStaleBodies, [this](BodySlot* slot) {
    if (slot->massStale && slot->body != nullptr && IsIn(*slot->rigidbody)) ApplyMass(*slot);
    slot->massListed = slot->massStale;
    return !slot->massStale;
  });
}

/// Brings the simulation up to the scene. Only slots whose object changed since their
/// last sync are visited (every Rigidbody2D at a step's sync, for the kinematic bodies'
/// velocities), in creation order: an unchanged slot would have been left as it is
/// anyway, so the result is the same as syncing everything, bit for bit. The changed
/// objects are those that put themselves on `changedObjects` when stamped, so that a still
/// scenery costs nothing per step, however large.
///
/// A query needs the shapes and poses only: velocities (game code's, and those that
/// bring kinematic bodies to their poses) wait for the step's sync, which reaches the
/// same velocities from the same poses.
void PhysicsWorld::Impl::Sync(bool forQuery) {
  // Colliders only change with a stamp or a removal; a step or a new velocity concerns
  // the bodies alone.
  const bool collidersDue = !changedObjects.empty() || syncPending || syncEverything;
  if (!collidersDue && (forQuery || (!stepped && !velocityPending))) return;
  [[maybe_unused]] const std::uint64_t now = runtime.LastRevision();
  if (slotsToFree) Compact();
  const auto bySerial = [](const auto* a, const auto* b) { return a->serial < b->serial; };
  dueBodies.clear();
  dueColliders.clear();
  if (!syncEverything) {
    for (PhysicsWatch* watch : changedObjects) {
      const auto& slots = static_cast<const ObjectSlots&>(*watch);
      if (forQuery) dueBodies.insert(dueBodies.end(), slots.bodies.begin(), slots.bodies.end());
      dueColliders.insert(dueColliders.end(), slots.colliders.begin(), slots.colliders.end());
    }
    dueColliders.insert(dueColliders.end(), forcedColliders.begin(), forcedColliders.end());
    // Objects are mostly stamped in the order they were made (a level's tweens and
    // routines run in it), so the lists are often in order already.
    if (!std::is_sorted(dueBodies.begin(), dueBodies.end(), bySerial))
      std::sort(dueBodies.begin(), dueBodies.end(), bySerial);
    if (!std::is_sorted(dueColliders.begin(), dueColliders.end(), bySerial))
      std::sort(dueColliders.begin(), dueColliders.end(), bySerial);
    dueColliders.erase(std::unique(dueColliders.begin(), dueColliders.end()), dueColliders.end());
  } else {
    for (const auto& slot : colliders) dueColliders.push_back(slot.get());
  }

  const auto syncBody = [&](BodySlot& slot) {
    const std::uint64_t revision = slot.object->Revision();
    // A kinematic body moved in the step; between steps its velocity stays what it was.
    const bool kinematicAfterStep =
        !forQuery && stepped && slot.body != nullptr && slot.appliedType == BodyType::Kinematic;
    const bool velocityDue = !forQuery && slot.rigidbody->velocityChanged_;
    if (!syncEverything && !kinematicAfterStep && slot.syncedRevision == revision && !velocityDue) return;
    SyncBody(slot);
    slot.syncedRevision = revision;
  };
  // A query looks at the bodies of changed objects only; a step's sync at every body.
  if (forQuery && !syncEverything) {
    for (BodySlot* slot : dueBodies) syncBody(*slot);
  } else {
    for (const auto& slot : bodies) syncBody(*slot);
  }
  if (collidersDue) {
    for (ColliderSlot* slot : dueColliders) {
      const std::uint64_t revision = slot->object->Revision();
      if (!syncEverything && !slot->forceSync && slot->syncedRevision == revision) continue;
      if (!syncEverything && !slot->forceSync && KeepsItsOutline(*slot)) {
        if (slot->ownBody) Place(*slot->ownBody);
      } else {
        SyncCollider(*slot);
      }
      slot->syncedRevision = revision;
      slot->forceSync = false;
    }
    // A moved platform's query box, once per move.
    for (ColliderSlot* slot : dueColliders) UpdateQueryProxy(*slot);
  }
  ApplyStaleMasses();
  if (!forQuery) UpdateDormancy();
  // Syncing reads the scene and never writes it, so no stamp moved meanwhile.
  assert(runtime.LastRevision() == now);
  for (PhysicsWatch* watch : changedObjects) {
    auto& slots = static_cast<ObjectSlots&>(*watch);
    slots.queued = false;
    if (slots.object == nullptr) spareSlots.push_back(&slots);
  }
  changedObjects.clear();
  for (ColliderSlot* slot : forcedColliders) slot->forced = false;
  forcedColliders.clear();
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
  // The step's sync brought every slot up to date, and Box2D changed no object.
  assert(changedObjects.empty());
  std::vector<BodySlot*>& moved = movedScratch;
  moved.clear();
  for (const auto& slot : bodies) {
    if (slot->body == nullptr || !IsIn(*slot->rigidbody)) continue;
    Rigidbody2D& rb = *slot->rigidbody;
    if (slot->dormant) {
      // It reached the pose it was given, as it would have in the simulation.
      rb.velocity_ = FromB2(slot->dormantVelocity);
      rb.angularVelocity_ = slot->dormantAngularVelocity * kDegreesPerRadian;
      slot->dormantPosition += kStepSeconds * slot->dormantVelocity;
      slot->dormantRadians += kStepSeconds * slot->dormantAngularVelocity;
      continue;
    }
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
  if (!changedObjects.empty()) AccountForWriteBack();
  for (BodySlot* slot : moved) slot->writtenBack = false;
}

/// Marks as synced what the write-back stamped and a sync would leave as it is, and
/// takes the objects with nothing else changed off the list of changed objects: the next
/// sync then has nothing of theirs to look at.
void PhysicsWorld::Impl::AccountForWriteBack() {
  std::erase_if(changedObjects, [](PhysicsWatch* watch) {
    auto& slots = static_cast<ObjectSlots&>(*watch);
    const std::uint64_t revision = slots.object->Revision();
    bool accounted = true;
    for (BodySlot* slot : slots.bodies) {
      if (slot->writtenBack)
        slot->syncedRevision = revision;
      else
        accounted = false;  // e.g. a kinematic body riding on a moved one
    }
    for (ColliderSlot* slot : slots.colliders) {
      if (slot->owner != nullptr && slot->owner->writtenBack && !slot->forceSync)
        slot->syncedRevision = revision;
      else
        accounted = false;
    }
    if (accounted) slots.queued = false;
    return accounted;
  });
}

}  // namespace tandem::platform
