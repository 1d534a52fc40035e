/*
 * Keeps mobile bodies that are not dynamic out of the Box2D simulation while no dynamic body is
 * near. NoteMobile lists a body as awake; UpdateDormancy then gathers the boxes of enabled dynamic
 * bodies, puts listed bodies far from them to sleep and wakes dormant ones close by. Sleeping
 * bodies are disabled in Box2D but are still found through queryTree.
 */
#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"

namespace tandem::platform {
namespace {

// Grows every side, so a box 1 wide grown by 0.5 becomes 2 wide.
b2AABB Grown(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}

}  // namespace

void PhysicsWorld::Impl::NoteMobile(BodySlot& slot) {
  slot.mobile = true;
  if (slot.dormant || slot.awakeListed) return;
  slot.awakeListed = true;
  awakeMobile.push_back(&slot);
}

// awakeMobile holds raw pointers, so a slot must be unlisted before it is destroyed, as
// DestroyOwnBody does.
void PhysicsWorld::Impl::Unlist(BodySlot& slot) {
  if (!slot.awakeListed) return;
  slot.awakeListed = false;
  std::erase(awakeMobile, &slot);
}

void PhysicsWorld::Impl::UpdateDormancy() {
  dynamicBoxes.clear();
  for (BodySlot* slot : DynamicBodies()) {
    // Box2D drops the broad-phase proxies of a disabled body, leaving GetAABB(0) nothing to read.
    if (slot->body == nullptr || slot->appliedType != BodyType::Dynamic || !slot->body->IsEnabled()) continue;
    for (const b2Fixture* f = slot->body->GetFixtureList(); f != nullptr; f = f->GetNext())
      dynamicBoxes.push_back(f->GetAABB(0));
  }
  const auto nearDynamic = [this](BodySlot& slot, float reach) {
    for (b2Fixture* f = slot.body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      const b2AABB box = Grown(QueryPoseOf(SlotOf(*f)).box, reach);
      for (const b2AABB& dynamic : dynamicBoxes)
        if (b2TestOverlap(box, dynamic)) return true;
    }
    return false;
  };
  // Those far from every dynamic body leave the simulation; a body that became dynamic,
  // or is taken out, stays in (it comes back through SyncBody).
  std::erase_if(awakeMobile, [&](BodySlot* slot) {
    if (slot->appliedType == BodyType::Dynamic) {
      // Flags are cleared by hand because Unlist would erase from the list being filtered.
      slot->awakeListed = false;
      slot->mobile = false;
      return true;
    }
    if (slot->body == nullptr || !slot->body->IsEnabled() || nearDynamic(*slot, kSleepReach)) return false;
    PutToSleep(*slot);
    return true;
  });
  // Dormant ones near a dynamic body come back, in a fixed order.
  toWake.clear();
  struct Dormant {
    const b2DynamicTree& tree;
    std::vector<BodySlot*>& found;
    bool QueryCallback(int32 proxy) {
      const auto& slot = *static_cast<const ColliderSlot*>(tree.GetUserData(proxy));
      // Only collects: waking updates query proxies, so it waits until the search is over.
      if (slot.owner->dormant) found.push_back(slot.owner);
      return true;
    }
  } dormant{queryTree, toWake};
  for (const b2AABB& dynamic : dynamicBoxes) queryTree.Query(&dormant, Grown(dynamic, kWakeReach));
  if (toWake.empty()) return;
  // A body turns up once per matching fixture and box; sorting brings repeats together for unique,
  // so serials 7, 3, 7 become 3, 7.
  std::sort(toWake.begin(), toWake.end(), [](const BodySlot* a, const BodySlot* b) { return a->serial < b->serial; });
  toWake.erase(std::unique(toWake.begin(), toWake.end()), toWake.end());
  for (BodySlot* slot : toWake) Wake(*slot);
}

void PhysicsWorld::Impl::PutToSleep(BodySlot& slot) {
  b2Body& body = *slot.body;
  slot.dormantPosition = body.GetPosition();
  slot.dormantRadians = body.GetAngle();
  slot.dormantVelocity = body.GetLinearVelocity();
  slot.dormantAngularVelocity = body.GetAngularVelocity();
  FixturesGone(body);
  body.SetEnabled(false);
  slot.dormant = true;
  slot.awakeListed = false;
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) UpdateQueryProxy(SlotOf(*f));
}

void PhysicsWorld::Impl::Wake(BodySlot& slot) {
  b2Body& body = *slot.body;
  // Must come before NoteMobile, which does not list a dormant body.
  slot.dormant = false;
  if (slot.appliedType == BodyType::Kinematic) {
    // Where the simulation would have it, heading for its transform's pose.
    body.SetTransform(slot.dormantPosition, slot.dormantRadians);
    body.SetLinearVelocity(slot.dormantVelocity);
    body.SetAngularVelocity(slot.dormantAngularVelocity);
  } else {
    // Other bodies take the transform's current pose, with degrees turned to radians: 90 becomes
    // about 1.571.
    const Transform& t = slot.object->transform();
    body.SetTransform(ToB2(t.Position().XY()), t.EulerAngles().z * kRadiansPerDegree);
    RecordPose(slot);
  }
  body.SetEnabled(true);
  FixturesMoved(body);
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) UpdateQueryProxy(SlotOf(*f));
  NoteMobile(slot);
}

}  // namespace tandem::platform
