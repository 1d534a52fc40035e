/*
 * Stops bodies from catching on the buried faces between static blocks that lie flush. Box2D calls
 * PreSolve before it solves a touching contact; if one side is a static solid polygon, the code
 * fetches that block's flush neighbours and probes just outside the block at each contact point.
 * When neighbours fill all those spots, the contact is switched off for that step. Neighbour lists
 * are cached per collider and hold until NoteStaticLayoutChange raises the shared revision.
 */
#include <algorithm>
#include <array>
#include <span>

#include <box2d/b2_distance.h>

#include "platform/PhysicsWorldImpl.h"

namespace tandem::platform {
namespace {

/// A solid polygon on a static body: static ground whose seams are mended.
bool IsStaticSolidPolygon(const b2Fixture& fixture) {
  return !fixture.IsSensor() && fixture.GetType() == b2Shape::e_polygon &&
         fixture.GetBody()->GetType() == b2_staticBody;
}

/// The polygon's corners in world space.
struct WorldPolygon {
  std::array<b2Vec2, b2_maxPolygonVertices> vertices;
  std::array<b2Vec2, b2_maxPolygonVertices> normals;
  int count = 0;

  // Needs a polygon fixture, since the shape is cast unchecked. Normals take only the rotation, as
  // a direction must not be shifted; array entries from count on stay unset.
  explicit WorldPolygon(const b2Fixture& fixture) {
    const auto& polygon = static_cast<const b2PolygonShape&>(*fixture.GetShape());
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    count = polygon.m_count;
    for (int i = 0; i < count; ++i) {
      vertices[static_cast<std::size_t>(i)] = b2Mul(xf, polygon.m_vertices[i]);
      normals[static_cast<std::size_t>(i)] = b2Mul(xf.q, polygon.m_normals[i]);
    }
  }
  /// Whether `p` lies in the polygon grown by `tolerance` on every side.
  [[nodiscard]] bool Covers(b2Vec2 p, float tolerance) const {
    for (int i = 0; i < count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Normals point outwards with unit length, so the dot product is the signed distance from
      // edge k; one edge too far away settles it.
      if (b2Dot(normals[k], p - vertices[k]) > tolerance) return false;
    }
    return true;
  }
};

}  // namespace

void PhysicsWorld::Impl::NoteStaticLayoutChange(const b2Fixture& fixture) {
  if (IsStaticSolidPolygon(fixture)) ++staticLayoutRevision;
}

const std::vector<PhysicsWorld::Impl::ColliderSlot*>& PhysicsWorld::Impl::FlushNeighbours(ColliderSlot& slot) {
  if (slot.flushRevision == staticLayoutRevision) return slot.flushNeighbours;
  slot.flushRevision = staticLayoutRevision;
  slot.flushNeighbours.clear();
  b2AABB reach = slot.fixture->GetAABB(0);
  reach.lowerBound -= b2Vec2(kFlushTolerance, kFlushTolerance);
  reach.upperBound += b2Vec2(kFlushTolerance, kFlushTolerance);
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
  // Broadphase boxes are padded and axis-aligned, so they only nominate blocks; the exact distance
  // decides.
  for (ColliderSlot* other : neighbourScratch) {
    b2DistanceInput input;
    input.proxyA.Set(slot.fixture->GetShape(), 0);
    input.proxyB.Set(other->fixture->GetShape(), 0);
    input.transformA = slot.fixture->GetBody()->GetTransform();
    input.transformB = other->fixture->GetBody()->GetTransform();
    // Measures between the bare polygons; with radii, their skins would hide a small gap.
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    if (output.distance <= kFlushTolerance) slot.flushNeighbours.push_back(other);
  }
  return slot.flushNeighbours;
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  b2Fixture& fa = *contact->GetFixtureA();
  b2Fixture& fb = *contact->GetFixtureB();
  const bool groundIsA = IsStaticSolidPolygon(fa);
  if (!groundIsA && !IsStaticSolidPolygon(fb)) return;
  b2Fixture& ground = groundIsA ? fa : fb;
  b2Fixture& other = groundIsA ? fb : fa;
  const std::vector<ColliderSlot*>& neighbours = FlushNeighbours(SlotOf(ground));
  if (neighbours.empty()) return;  // a block on its own has no seam
  const int points = contact->GetManifold()->pointCount;
  if (points == 0) return;
  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  // Box2D's normal points from A to B; this one from the block to the other body.
  const b2Vec2 out = groundIsA ? manifold.normal : -manifold.normal;
  const b2Vec2 along{-out.y, out.x};
  // The block's outline as far as it reaches towards the other body: a face, or a corner.
  const WorldPolygon block(ground);
  const auto corners = std::span(block.vertices).first(static_cast<std::size_t>(block.count));
  float reach = -b2_maxFloat;
  for (const b2Vec2 v : corners) reach = std::max(reach, b2Dot(v, out));
  float from = b2_maxFloat;
  float to = -b2_maxFloat;
  for (const b2Vec2 v : corners) {
    if (b2Dot(v, out) < reach - kFlushTolerance) continue;
    from = std::min(from, b2Dot(v, along));
    to = std::max(to, b2Dot(v, along));
  }
  for (int i = 0; i < points; ++i) {
    // Keeps the probe over this block's own outline. Example: for the face x = 1 from y = 0 to 1,
    // out is (1, 0) and along (0, 1). A contact at y = 0.98 gives the probe (1 + kSeamProbe,
    // 0.98), which a flush block spanning x 1 to 2 and y 0 to 1 covers.
    const float t = std::clamp(b2Dot(manifold.points[i], along), from, to);
    const b2Vec2 probe = (reach + kSeamProbe) * out + t * along;
    const bool covered = std::any_of(neighbours.begin(), neighbours.end(), [&](const ColliderSlot* n) {
      // A neighbour the other body passes through cannot stop it, so it covers nothing.
      return ShouldCollide(n->fixture, &other) && WorldPolygon(*n->fixture).Covers(probe, kFlushTolerance);
    });
    // The contact is switched off only as a whole, so one exposed point keeps it.
    if (!covered) return;
  }
  contact->SetEnabled(false);
}

}  // namespace tandem::platform
