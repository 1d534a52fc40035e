#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "platform/physics/CircleOverlap.h"

namespace tandem::platform {

/// Where a query tests the collider: at its body's transform's pose, not the body's,
/// since a kinematic body only gets there in the step. Kept until the collider's or
/// the body's object is stamped or the fixture changes: scenery is tested at the same
/// pose every step.
const PhysicsWorld::Impl::QueryPose& PhysicsWorld::Impl::QueryPoseOf(ColliderSlot& slot) {
  const GameObject& bodyObject = *slot.owner->object;
  QueryPose& at = slot.queryPose;
  if (at.known && at.colliderRevision == slot.object->Revision() && at.bodyRevision == bodyObject.Revision())
    return at;
  Vector2 position;
  float degrees = 0.0f;
  TransformPose(*slot.owner, position, degrees);
  at.pose = b2Transform(ToB2(position), RotationOf(degrees * kRadiansPerDegree));
  slot.fixture->GetShape()->ComputeAABB(&at.box, at.pose, 0);
  at.known = true;
  at.colliderRevision = slot.object->Revision();
  at.bodyRevision = bodyObject.Revision();
  return at;
}

/// What Box2D's broadphase holds round a box, as kept or asked anew: a superset of what
/// it would report for the box itself.
const std::vector<PhysicsWorld::Impl::ColliderSlot*>& PhysicsWorld::Impl::NearbyFor(const b2AABB& box) {
  for (std::size_t i = 0; i < nearbyCount; ++i)
    if (nearby[i].reach.Contains(box)) return nearby[i].found;
  NearbyFixtures& kept = nearby[nextNearby];
  nextNearby = (nextNearby + 1) % nearby.size();
  nearbyCount = std::min(nearbyCount + 1, nearby.size());
  kept.reach = box;
  kept.reach.lowerBound -= b2Vec2(kNearbyReach, kNearbyReach);
  kept.reach.upperBound += b2Vec2(kNearbyReach, kNearbyReach);
  Candidates& collect = nearbyScratch;
  collect.found.clear();
  world.QueryAABB(&collect, kept.reach);
  kept.found.assign(collect.found.begin(), collect.found.end());
  return kept.found;
}

// What is kept of the broadphase follows each fixture's box in it: after any change
// each kept answer again holds exactly the fixtures whose box meets its reach.

/// The fixture's box in the broadphase may have changed (or it was just made).
void PhysicsWorld::Impl::FixtureMoved(ColliderSlot& slot) {
  FixtureGone(slot);
  if (slot.fixture == nullptr) return;
  const b2Body& body = *slot.fixture->GetBody();
  if (!body.IsEnabled()) return;  // no box in the broadphase
  slot.treeBox = slot.fixture->GetAABB(0);
  if (!FoundThroughBroadphase(body)) return;
  for (std::size_t i = 0; i < nearbyCount; ++i)
    if (b2TestOverlap(slot.treeBox, nearby[i].reach)) nearby[i].found.push_back(&slot);
}

void PhysicsWorld::Impl::UpdateQueryProxy(ColliderSlot& slot) {
  const bool inTree =
      slot.fixture != nullptr && (!FoundThroughBroadphase(*slot.fixture->GetBody()) || slot.owner->dormant);
  if (!inTree) {
    if (slot.queryProxy != b2_nullNode) queryTree.DestroyProxy(slot.queryProxy);
    slot.queryProxy = b2_nullNode;
    return;
  }
  const b2AABB& box = QueryPoseOf(slot).box;
  if (slot.queryProxy != b2_nullNode && slot.queryProxyBox.Contains(box)) return;
  // The tree keeps a box wider than the fixture's, stretched the way it last went, so that
  // a moving platform is put back into the tree only now and then.
  b2AABB wide = box;
  wide.lowerBound -= b2Vec2(kQueryTreeMargin, kQueryTreeMargin);
  wide.upperBound += b2Vec2(kQueryTreeMargin, kQueryTreeMargin);
  if (slot.queryProxy == b2_nullNode) {
    slot.queryProxy = queryTree.CreateProxy(wide, &slot);
  } else {
    const b2Vec2 ahead = kQueryTreeLookahead * (box.GetCenter() - slot.queryProxyBox.GetCenter());
    if (ahead.x < 0.0f) wide.lowerBound.x += ahead.x; else wide.upperBound.x += ahead.x;
    if (ahead.y < 0.0f) wide.lowerBound.y += ahead.y; else wide.upperBound.y += ahead.y;
    queryTree.MoveProxy(slot.queryProxy, wide, b2Vec2_zero);
  }
  slot.queryProxyBox = wide;
}

/// The fixture leaves the broadphase (removed, or its body switched off).
void PhysicsWorld::Impl::FixtureGone(const ColliderSlot& slot) {
  if (slot.fixture != nullptr) NoteStaticLayoutChange(*slot.fixture);
  for (std::size_t i = 0; i < nearbyCount; ++i) std::erase(nearby[i].found, &slot);
}

void PhysicsWorld::Impl::FixturesMoved(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) FixtureMoved(SlotOf(*f));
}

void PhysicsWorld::Impl::FixturesGone(b2Body& body) {
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) FixtureGone(SlotOf(*f));
}

/// The step moves dynamic bodies; Box2D moves a fixture's broadphase box only when the
/// fixture leaves it, which is what this looks for.
void PhysicsWorld::Impl::NoteBroadphaseMoves() {
  for (BodySlot* slot : DynamicBodies()) {
    if (slot->body == nullptr || slot->appliedType != BodyType::Dynamic || !slot->body->IsEnabled()) continue;
    for (b2Fixture* f = slot->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      ColliderSlot& collider = SlotOf(*f);
      const b2AABB& box = f->GetAABB(0);
      if (box.lowerBound != collider.treeBox.lowerBound || box.upperBound != collider.treeBox.upperBound)
        FixtureMoved(collider);
    }
  }
}

void PhysicsWorld::Impl::OverlapCircle(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& found) {
  found.clear();
  Sync(true);  // only what changed since the last sync: usually nothing
  b2CircleShape circle;
  circle.m_p = ToB2(centre);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB circleBox;
  circle.ComputeAABB(&circleBox, identity, 0);
  b2AABB queryBox = circleBox;
  queryBox.lowerBound -= b2Vec2(kQueryMargin, kQueryMargin);
  queryBox.upperBound += b2Vec2(kQueryMargin, kQueryMargin);
  Candidates& candidates = queryScratch;
  candidates.found.clear();
  for (ColliderSlot* slot : NearbyFor(queryBox))
    if (b2TestOverlap(slot->fixture->GetAABB(0), queryBox)) candidates.found.push_back(slot);
  // Kinematic and dormant fixtures at their transform's pose, from their own tree.
  struct KinematicCandidates {
    const b2DynamicTree& tree;
    std::vector<ColliderSlot*>& found;
    bool QueryCallback(int32 proxy) {
      found.push_back(static_cast<ColliderSlot*>(tree.GetUserData(proxy)));
      return true;
    }
  } kinematic{queryTree, candidates.found};
  queryTree.Query(&kinematic, queryBox);
  std::sort(candidates.found.begin(), candidates.found.end(),
            [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
  for (ColliderSlot* slot : candidates.found) {
    if (!mask.Contains(slot->collider->gameObject().Layer())) continue;
    const QueryPose& at = QueryPoseOf(*slot);
    if (!b2TestOverlap(at.box, circleBox)) continue;
    const b2Shape& shape = *slot->fixture->GetShape();
    const QuickOverlap quick = QuickCircleOverlap(circle.m_p, radius, shape, at.pose);
    const bool meets = quick == QuickOverlap::kTooClose ? b2TestOverlap(&circle, 0, &shape, 0, identity, at.pose)
                                                        : quick == QuickOverlap::kMeets;
    if (meets) found.push_back(slot->collider);
  }
}

}  // namespace tandem::platform
