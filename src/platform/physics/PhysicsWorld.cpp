/*
 * Runs the fixed physics step and keeps the record of which bodies and colliders each game object
 * has. Registering makes a slot and lists its object as changed; the Box2D body is made later,
 * when the scene is synced. Unregistering takes the Box2D parts away at once but only blanks the
 * slot, which the next sync frees through Compact. A step syncs the scene into Box2D, simulates,
 * writes the poses back and then delivers, in that order.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/scene/Runtime.h"

namespace tandem::platform {

PhysicsWorld::Impl::Impl(Runtime& owner) : runtime(owner), world(ToB2(kDefaultGravity)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetAllowSleeping(false);
  // Each row holds one layer's mask of the layers it collides with; at first every pair collides.
  layerMatrix.fill(LayerMask::All().Bits());
}

// Finds the object's record through the object itself, or attaches a spare or new one. Records are
// held by pointer, so growth of objectSlots does not move them.
PhysicsWorld::Impl::ObjectSlots& PhysicsWorld::Impl::SlotsOf(GameObject& object) {
  if (object.physicsWatch_ != nullptr) return static_cast<ObjectSlots&>(*object.physicsWatch_);
  ObjectSlots* slots = nullptr;
  if (spareSlots.empty()) {
    objectSlots.push_back(std::make_unique<ObjectSlots>(changedObjects));
    slots = objectSlots.back().get();
  } else {
    slots = spareSlots.back();
    spareSlots.pop_back();
  }
  slots->object = &object;
  object.physicsWatch_ = slots;
  return *slots;
}

// A null object tells the sync to spare a record that is still queued. Sparing it here as well
// would list it twice and let two objects share it.
void PhysicsWorld::Impl::ReleaseIfEmpty(ObjectSlots& slots) {
  if (!slots.bodies.empty() || !slots.colliders.empty()) return;
  slots.object->physicsWatch_ = nullptr;
  slots.object = nullptr;
  // A record on the list of changed objects is spared when the sync empties the list.
  if (!slots.queued) spareSlots.push_back(&slots);
}

void PhysicsWorld::Impl::Forget(Rigidbody2D& rigidbody) {
  BodySlot* body = Find(rigidbody);
  assert(body != nullptr);
  // Its colliders go back to the pool; the next sync re-homes the live ones. They are the
  // ones with a fixture on its body, taken in creation order as the sync would.
  std::vector<ColliderSlot*> homed;
  // The slots are gathered before any fixture is removed, so that removal cannot disturb the list
  // being walked.
  if (body->body != nullptr)
    for (b2Fixture* f = body->body->GetFixtureList(); f != nullptr; f = f->GetNext()) homed.push_back(&SlotOf(*f));
  std::sort(homed.begin(), homed.end(),
            [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
  for (ColliderSlot* c : homed) {
    RemoveFixture(*c);
    // The collider's object need not have been stamped, and the sync skips an unchanged revision
    // unless forceSync is set. The forced flag keeps the slot from being listed twice.
    c->forceSync = true;
    if (!c->forced) {
      c->forced = true;
      forcedColliders.push_back(c);
    }
  }
  syncPending = true;
  Unlist(*body);
  if (body->body != nullptr) {
    // Must come before DestroyBody, which frees the fixtures this walks.
    FixturesGone(*body->body);
    world.DestroyBody(body->body);
    body->body = nullptr;
  }
  bodyIndex.erase(&rigidbody);
  ObjectSlots& slots = SlotsOf(*body->object);
  std::erase(slots.bodies, body);
  ReleaseIfEmpty(slots);
  body->rigidbody = nullptr;  // freed by the next sync
  slotsToFree = true;
  // The kept list may still point at this slot; its rebuild passes over slots without a rigidbody.
  dynamicBodiesStale = true;
}

void PhysicsWorld::Impl::Forget(Collider2D& collider) {
  ObjectSlots& slots = SlotsOf(collider.gameObject());
  const auto it = std::find_if(slots.colliders.begin(), slots.colliders.end(),
                               [&collider](const ColliderSlot* slot) { return slot->collider == &collider; });
  assert(it != slots.colliders.end());
  // The slot itself is owned by the colliders list, so this reference outlives the pointer erased
  // next.
  ColliderSlot& slot = **it;
  slots.colliders.erase(it);
  ReleaseIfEmpty(slots);
  RemoveFixture(slot);
  DestroyOwnBody(slot);
  slot.collider = nullptr;  // freed by the next sync
  slotsToFree = true;
  // Without this a sync with no stamped object would return early and leave the blanked slot in
  // place.
  syncPending = true;
}

// The lists of plain pointers are swept first, because their tests read the slots that the last
// two lines free. Erasing keeps the rest in creation order.
void PhysicsWorld::Impl::Compact() {
  slotsToFree = false;
  std::erase_if(massStaleBodies, [](const BodySlot* slot) { return slot->rigidbody == nullptr; });
  std::erase_if(forcedColliders, [](const ColliderSlot* slot) { return slot->collider == nullptr; });
  std::erase_if(bodies, [](const auto& slot) { return slot->rigidbody == nullptr; });
  std::erase_if(colliders, [](const auto& slot) { return slot->collider == nullptr; });
}

void PhysicsWorld::Impl::Step() {
  // Also drops the slots of unregistered bodies, so the loop below can follow every rigidbody
  // pointer.
  Sync();
  for (const auto& slot : bodies) {
    Rigidbody2D& rb = *slot->rigidbody;
    if (rb.pendingForce_.x == 0.0f && rb.pendingForce_.y == 0.0f) continue;
    // A body that is out of the world loses its force rather than saving it for its return.
    if (slot->body != nullptr && IsIn(rb)) slot->body->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
    rb.pendingForce_ = {};  // Box2D clears its forces after the step too
  }
  world.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
  // Brings the kept broadphase answers in line with the boxes the step moved, before a later query
  // reads them.
  NoteBroadphaseMoves();
  stepped = true;  // kinematic bodies need their velocity for the next pose
  WriteBack();
  // Comes last, when transforms and velocities already hold the step's result.
  Deliver();
}

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  assert(a >= 0 && a < LayerMask::kLayerCount && b >= 0 && b < LayerMask::kLayerCount);
  return LayerMask(impl_->layerMatrix[static_cast<std::size_t>(a)]).Contains(b);
}

// Both rows are written, so the matrix stays symmetric and LayersCollide need read only one. For
// layers 1 and 3, row 1 changes bit 3 (value 8) and row 3 changes bit 1 (value 2).
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  assert(a >= 0 && a < LayerMask::kLayerCount && b >= 0 && b < LayerMask::kLayerCount);
  auto set = [collide](std::uint32_t& row, int layer) {
    const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(layer);
    row = collide ? (row | bit) : (row & ~bit);
  };
  // Fixtures pick the new rows up at the next sync.
  set(impl_->layerMatrix[static_cast<std::size_t>(a)], b);
  set(impl_->layerMatrix[static_cast<std::size_t>(b)], a);
  // A new rule stamps no object, so the sync has to be told to visit every slot.
  impl_->syncEverything = true;
}

void PhysicsWorld::Step() { impl_->Step(); }

// Syncs and delivers without simulating, so removals take effect while no time passes.
void PhysicsWorld::EndContactsOfRemoved() {
  impl_->Sync();
  impl_->Deliver();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask) {
  std::vector<Collider2D*> found;
  impl_->OverlapCircle(centre, radius, mask, found);
  return found;
}

// Empties the caller's vector before filling it, so one buffer can serve many queries.
void PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& found) {
  impl_->OverlapCircle(centre, radius, mask, found);
}

// Velocities do not count as a change to colliders, so without this flag a step's sync could
// return early. Query syncs ignore it.
void PhysicsWorld::NoteVelocityChange() { impl_->velocityPending = true; }

void PhysicsWorld::Register(Rigidbody2D& body) {
  assert(impl_->Find(body) == nullptr);
  auto slot = std::make_unique<Impl::BodySlot>();
  slot->rigidbody = &body;
  slot->object = &body.gameObject();
  // CreateBody numbers only slots whose serial is still 0, so this one keeps its place in creation
  // order.
  slot->serial = impl_->nextBodySerial++;
  impl_->bodyIndex.emplace(&body, slot.get());
  Impl::ObjectSlots& slots = impl_->SlotsOf(body.gameObject());
  slots.bodies.push_back(slot.get());
  // The object may have been stamped before it had a record. Listing it here lets a query's sync,
  // which looks at changed objects only, find the new body.
  slots.Note();
  impl_->MarkMassStale(*slot);
  impl_->bodies.push_back(std::move(slot));
  impl_->syncPending = true;
}

void PhysicsWorld::Unregister(Rigidbody2D& body) { impl_->Forget(body); }

void PhysicsWorld::Register(Collider2D& collider) {
  auto slot = std::make_unique<Impl::ColliderSlot>();
  slot->collider = &collider;
  slot->object = &collider.gameObject();
  slot->serial = impl_->nextSerial++;
  Impl::ObjectSlots& slots = impl_->SlotsOf(collider.gameObject());
  // The record keeps a plain pointer, which stays good when the owning pointer is moved into the
  // colliders list below.
  slots.colliders.push_back(slot.get());
  slots.Note();
  impl_->colliders.push_back(std::move(slot));
  impl_->syncPending = true;
}

void PhysicsWorld::Unregister(Collider2D& collider) { impl_->Forget(collider); }

}  // namespace tandem::platform
