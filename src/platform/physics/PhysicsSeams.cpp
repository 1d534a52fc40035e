/*
 * Switches off contacts that a body makes with the hidden edge between static polygons lying
 * flush, so that blocks set side by side act as one surface. Box2D calls PreSolve for a touching
 * contact during the step; if one side is a static solid polygon, its touching neighbours are
 * looked up and the contact is dropped when every contact point, moved just outside the block,
 * falls inside one of them. Neighbour lists are kept on the collider's slot and stamped with
 * staticLayoutRevision, so they are rebuilt only after static ground has changed.
 */
#include <algorithm>
#include <array>
#include <span>

#include <box2d/b2_distance.h>

#include "platform/physics/PhysicsWorldImpl.h"

namespace tandem::platform {
namespace {

/// A solid polygon on a static body: static ground whose seams are mended.
bool IsStaticSolidPolygon(const b2Fixture& fixture) {
  return !fixture.IsSensor() && fixture.GetType() == b2Shape::e_polygon &&
         fixture.GetBody()->GetType() == b2_staticBody;
}

}  // namespace

// The fixture must hold a polygon, since the cast is unchecked. Corners take the body's whole
// transform, normals its rotation only, as a shift would spoil a direction.
PhysicsWorld::Impl::WorldOutline PhysicsWorld::Impl::OutlineOf(b2Fixture& fixture) {
  const auto& polygon = static_cast<const b2PolygonShape&>(*fixture.GetShape());
  const b2Transform& xf = fixture.GetBody()->GetTransform();
  WorldOutline outline;
  outline.count = polygon.m_count;
  for (int i = 0; i < outline.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    outline.vertices[k] = b2Mul(xf, polygon.m_vertices[i]);
    outline.normals[k] = b2Mul(xf.q, polygon.m_normals[i]);
  }
  outline.of = &SlotOf(fixture);
  return outline;
}

// Inside a convex outline means behind every face, so one face with the point more than the
// tolerance in front of it settles the matter. With a tolerance of 0.01, a point 0.005 outside a
// face still counts as covered.
bool PhysicsWorld::Impl::Covers(const WorldOutline& outline, b2Vec2 p, float tolerance) {
  for (int i = 0; i < outline.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (b2Dot(outline.normals[k], p - outline.vertices[k]) > tolerance) return false;
  }
  return true;
}

// One raised number makes every kept neighbour list stale at once, with no need to find the blocks
// near the change.
void PhysicsWorld::Impl::NoteStaticLayoutChange(const b2Fixture& fixture) {
  if (IsStaticSolidPolygon(fixture)) ++staticLayoutRevision;
}

const std::vector<PhysicsWorld::Impl::WorldOutline>& PhysicsWorld::Impl::FlushNeighbours(ColliderSlot& slot) {
  if (slot.flushRevision == staticLayoutRevision) return slot.flushNeighbours;
  slot.flushRevision = staticLayoutRevision;
  slot.flushNeighbours.clear();
  slot.flushOutline = OutlineOf(*slot.fixture);
  b2AABB reach = slot.fixture->GetAABB(0);
  reach.lowerBound -= b2Vec2(kFlushTolerance, kFlushTolerance);
  reach.upperBound += b2Vec2(kFlushTolerance, kFlushTolerance);
  // Box2D's broadphase works on widened boxes, so this only gathers candidates; the exact distance
  // below decides.
  struct Nearby final : b2QueryCallback {
    const b2Fixture* self = nullptr;
    std::vector<ColliderSlot*>* found = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      if (fixture != self && IsStaticSolidPolygon(*fixture)) found->push_back(&SlotOf(*fixture));
      return true;
    }
  } touching;
  touching.self = slot.fixture;
  touching.found = &neighbourScratch;
  neighbourScratch.clear();
  world.QueryAABB(&touching, reach);
  for (ColliderSlot* other : neighbourScratch) {
    b2DistanceInput input;
    input.proxyA.Set(slot.fixture->GetShape(), 0);
    input.proxyB.Set(other->fixture->GetShape(), 0);
    input.transformA = slot.fixture->GetBody()->GetTransform();
    input.transformB = other->fixture->GetBody()->GetTransform();
    // Without the radii the distance is between the bare polygons, so the tolerance measures the
    // true gap. Overlapping polygons give 0 and count as flush too.
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (output.distance <= kFlushTolerance) slot.flushNeighbours.push_back(OutlineOf(*other->fixture));
  }
  return slot.flushNeighbours;
}

// Box2D enables a contact again each time it updates it, so a contact switched off here is judged
// afresh in the next step.
void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  b2Fixture& fa = *contact->GetFixtureA();
  b2Fixture& fb = *contact->GetFixtureB();
  const bool groundIsA = IsStaticSolidPolygon(fa);
  if (!groundIsA && !IsStaticSolidPolygon(fb)) return;
  b2Fixture& ground = groundIsA ? fa : fb;
  b2Fixture& other = groundIsA ? fb : fa;
  ColliderSlot& groundSlot = SlotOf(ground);
  const std::vector<WorldOutline>& neighbours = FlushNeighbours(groundSlot);
  if (neighbours.empty()) return;  // a block on its own has no seam
  const b2Manifold& manifold = *contact->GetManifold();
  if (manifold.pointCount == 0) return;
  // The normal from A to B as Box2D's world manifold has it, and the points where the
  // incident shape was clipped: a world manifold's points lie on the normal through them,
  // so they share their place along the face.
  const b2Transform& xfA = fa.GetBody()->GetTransform();
  const b2Transform& xfB = fb.GetBody()->GetTransform();
  b2Vec2 normal;
  std::array<b2Vec2, b2_maxManifoldPoints> clipped{};
  switch (manifold.type) {
    case b2Manifold::e_faceA:
      normal = b2Mul(xfA.q, manifold.localNormal);
      for (int i = 0; i < manifold.pointCount; ++i)
        clipped[static_cast<std::size_t>(i)] = b2Mul(xfB, manifold.points[i].localPoint);
      break;
    case b2Manifold::e_faceB:
      // The reference face is on B here, so its normal points from B to A and is turned round.
      normal = -b2Mul(xfB.q, manifold.localNormal);
      for (int i = 0; i < manifold.pointCount; ++i)
        clipped[static_cast<std::size_t>(i)] = b2Mul(xfA, manifold.points[i].localPoint);
      break;
    case b2Manifold::e_circles:
    default: {
      const b2Vec2 pointA = b2Mul(xfA, manifold.localPoint);
      const b2Vec2 pointB = b2Mul(xfB, manifold.points[0].localPoint);
      normal = pointB - pointA;
      // Coinciding points give no direction to judge by, so the contact stays.
      if (normal.Normalize() < b2_epsilon) return;
      clipped[0] = pointA;
      break;
    }
  }
  // From the block to the other body.
  const b2Vec2 out = groundIsA ? normal : -normal;
  const b2Vec2 along{-out.y, out.x};
  // The block's outline as far as it reaches towards the other body: a face, or a corner.
  const WorldOutline& block = groundSlot.flushOutline;
  const auto corners = std::span(block.vertices).first(static_cast<std::size_t>(block.count));
  // For a block with corners (0,0), (2,0), (2,1), (0,1) and out = (0,1), reach is 1, along is
  // (-1,0), and the two top corners give from = -2 and to = 0. With a slanting out only one corner
  // is left, so from equals to.
  float reach = -b2_maxFloat;
  for (const b2Vec2 v : corners) reach = std::max(reach, b2Dot(v, out));
  float from = b2_maxFloat;
  float to = -b2_maxFloat;
  for (const b2Vec2 v : corners) {
    if (b2Dot(v, out) < reach - kFlushTolerance) continue;
    from = std::min(from, b2Dot(v, along));
    to = std::max(to, b2Dot(v, along));
  }
  for (int i = 0; i < manifold.pointCount; ++i) {
    const float t = std::clamp(b2Dot(clipped[static_cast<std::size_t>(i)], along), from, to);
    // Pushed to the right from that block's side, the probe has x = 2 + kSeamProbe and lies in a
    // neighbour that begins at x = 2. kSeamProbe must exceed kFlushTolerance, or a neighbour of
    // equal height would also cover a probe above the top face.
    const b2Vec2 probe = (reach + kSeamProbe) * out + t * along;
    const bool covered = std::any_of(neighbours.begin(), neighbours.end(), [&](const WorldOutline& n) {
      // A neighbour that the other body passes through hides nothing, so it must also collide with
      // that body.
      return Covers(n, probe, kFlushTolerance) && ShouldCollide(n.of->fixture, &other);
    });
    // One point on open ground is enough to keep the whole contact.
    if (!covered) return;
  }
  contact->SetEnabled(false);
}

}  // namespace tandem::platform
