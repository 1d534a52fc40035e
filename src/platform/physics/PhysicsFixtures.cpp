#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tandem::platform {
namespace {

/// Pose of an object in the frame of the body it belongs to, scale included. Composed
/// from local transforms only, so it stays bit-stable while the body itself moves.
struct PoseInBody {
  Vector2 position{};
  float radians = 0.0f;
  Vector2 scale{1.0f, 1.0f};

  [[nodiscard]] Vector2 Apply(Vector2 local) const { return position + Rotate(radians, Scale(scale, local)); }
  [[nodiscard]] float ScaleRadius(float radius) const {
    return radius * std::max(std::abs(scale.x), std::abs(scale.y));
  }
};

PoseInBody ComputePoseInBody(const Transform& part, const Transform& body) {
  PoseInBody pose;
  for (const Transform* t = &part; t != &body; t = t->Parent()) {
    assert(t != nullptr && "a collider's body is at or above its object");
    const Vector2 localScale = t->LocalScale().XY();
    const float localRadians = t->LocalEulerAngles().z * kRadiansPerDegree;
    pose.position = t->LocalPosition().XY() + Rotate(localRadians, Scale(localScale, pose.position));
    pose.radians += localRadians;
    pose.scale = Scale(localScale, pose.scale);
  }
  // The body's own scale is not part of its Box2D pose, so its fixtures carry it.
  const Vector2 bodyScale = body.LossyScale().XY();
  pose.position = Scale(bodyScale, pose.position);
  pose.scale = Scale(bodyScale, pose.scale);
  return pose;
}

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// True when the points span an area Box2D can build a polygon from; Box2D itself
/// would silently substitute a 2 × 2 box for a degenerate outline.
bool SpansArea(const std::array<Vector2, Collider2D::kMaxPoints>& points, std::size_t count) {
  // Insertion sort by x, then y: at most eight points.
  auto before = [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  std::array<Vector2, Collider2D::kMaxPoints> sorted{};
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t j = i;
    for (; j > 0 && before(points[i], sorted[j - 1]); --j) sorted[j] = sorted[j - 1];
    sorted[j] = points[i];
  }
  // Monotone-chain hull; twice the hull's area is the sum of the fan's cross products.
  std::array<Vector2, 2 * Collider2D::kMaxPoints> hull{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < count; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  for (std::size_t i = count - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  if (k < 4) return false;  // the last point repeats the first
  float twiceArea = 0.0f;
  for (std::size_t i = 1; i + 1 < k; ++i) twiceArea += Cross(hull[0], hull[i], hull[i + 1]);
  return twiceArea > 2.0f * b2_linearSlop * b2_linearSlop;
}

}  // namespace

void PhysicsWorld::Impl::RemoveFixture(ColliderSlot& slot) {
  slot.queryPose.known = false;
  if (slot.fixture == nullptr) return;
  FixtureGone(slot);
  slot.owner->body->DestroyFixture(slot.fixture);  // ends its contacts (queued)
  MarkMassStale(*slot.owner);
  slot.fixture = nullptr;
  slot.owner = nullptr;
  UpdateQueryProxy(slot);
}

void PhysicsWorld::Impl::DestroyOwnBody(ColliderSlot& slot) {
  if (!slot.ownBody) return;
  Unlist(*slot.ownBody);
  if (slot.ownBody->body != nullptr) {
    FixturesGone(*slot.ownBody->body);
    world.DestroyBody(slot.ownBody->body);
  }
  slot.ownBody.reset();
}

/// The collider's outline in its body's frame.
void PhysicsWorld::Impl::BuildShape(const Collider2D& collider, const BodySlot& body, FixtureShape& out) {
  const PoseInBody pose = ComputePoseInBody(collider.transform(), body.object->transform());
  const Collider2D::Outline outline = collider.LocalOutline();
  out = {};
  out.kind = outline.kind;
  out.trigger = collider.IsTrigger();
  out.radius = pose.ScaleRadius(outline.radius);
  if (outline.kind == Collider2D::Outline::Kind::Circle) {
    out.points[0] = pose.Apply(outline.centre);
    out.pointCount = 1;
    return;
  }
  for (std::size_t i = 0; i < outline.pointCount; ++i) out.points[i] = pose.Apply(outline.points[i]);
  out.pointCount = outline.pointCount;
}

/// False for an outline Box2D cannot build a fixture from.
bool PhysicsWorld::Impl::HasArea(const FixtureShape& shape) {
  if (shape.kind == Collider2D::Outline::Kind::Circle) return shape.radius > 0.0f;
  return SpansArea(shape.points, shape.pointCount);
}

void PhysicsWorld::Impl::CreateFixture(ColliderSlot& slot, BodySlot& body) {
  const Collider2D& collider = *slot.collider;
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2FixtureDef def;
  if (slot.shape.kind == Collider2D::Outline::Kind::Circle) {
    circle.m_p = ToB2(slot.shape.points[0]);
    circle.m_radius = slot.shape.radius;
    def.shape = &circle;
  } else {
    std::array<b2Vec2, Collider2D::kMaxPoints> points{};
    for (std::size_t i = 0; i < slot.shape.pointCount; ++i) points[i] = ToB2(slot.shape.points[i]);
    polygon.Set(points.data(), static_cast<int32>(slot.shape.pointCount));
    // Box2D keeps a thin skin round every polygon; the edge radius rounds beyond it.
    polygon.m_radius = b2_polygonRadius + slot.shape.radius;
    def.shape = &polygon;
  }
  def.friction = collider.Friction();
  def.restitution = collider.Restitution();
  def.isSensor = slot.shape.trigger;
  // Rigidbody2D sets the mass itself; density only spreads it, and triggers carry none.
  def.density = slot.shape.trigger ? 0.0f : 1.0f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
  UpdateFilterBits(slot);
  slot.fixture = body.body->CreateFixture(&def);
  FixtureMoved(slot);
  slot.owner = &body;
  slot.queryPose.known = false;
  MarkMassStale(body);
  UpdateQueryProxy(slot);
}

/// True when the bits changed.
bool PhysicsWorld::Impl::UpdateFilterBits(ColliderSlot& slot) const {
  const int layer = slot.collider->gameObject().Layer();
  const std::uint32_t category = std::uint32_t{1} << static_cast<unsigned>(layer);
  const std::uint32_t mask = layerMatrix[static_cast<std::size_t>(layer)];
  const bool changed = category != slot.category || mask != slot.mask;
  slot.category = category;
  slot.mask = mask;
  return changed;
}

void PhysicsWorld::Impl::UpdateMaterial(ColliderSlot& slot) {
  b2Fixture& fixture = *slot.fixture;
  const Collider2D& collider = *slot.collider;
  if (fixture.GetFriction() != collider.Friction() || fixture.GetRestitution() != collider.Restitution()) {
    fixture.SetFriction(collider.Friction());
    fixture.SetRestitution(collider.Restitution());
    // Contacts mix the two materials when they start; refresh the running ones.
    for (b2ContactEdge* edge = slot.owner->body->GetContactList(); edge != nullptr; edge = edge->next) {
      b2Contact& contact = *edge->contact;
      if (contact.GetFixtureA() != &fixture && contact.GetFixtureB() != &fixture) continue;
      contact.ResetFriction();
      contact.ResetRestitution();
    }
  }
  if (UpdateFilterBits(slot)) fixture.Refilter();
}

bool PhysicsWorld::Impl::KeepsItsOutline(const ColliderSlot& slot) {
  // Its body is still the one it was (that would have been another kind of change), and
  // a collider on the body's own object has its outline in the body's frame, which a move
  // of the object leaves alone: BuildShape would give the same and UpdateMaterial find
  // nothing to do.
  return slot.fixture != nullptr && slot.owner->object == slot.object &&
         slot.object->NonPoseRevision() <= slot.syncedRevision;
}

void PhysicsWorld::Impl::SyncCollider(ColliderSlot& slot) {
  BodySlot* owner = OwnerFor(slot);
  if (slot.owner != owner) RemoveFixture(slot);
  if (slot.ownBody && owner != slot.ownBody.get()) DestroyOwnBody(slot);
  if (owner == nullptr) return;
  FixtureShape shape;
  BuildShape(*slot.collider, *owner, shape);
  if (slot.fixture != nullptr) {
    // An unchanged outline was tested for area when its fixture was made.
    if (shape == slot.shape) {
      UpdateMaterial(slot);
      return;
    }
    RemoveFixture(slot);
  }
  if (!HasArea(shape)) return;
  slot.shape = shape;
  CreateFixture(slot, *owner);
}

}  // namespace tandem::platform
