#include "platform/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "platform/CircleOverlap.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"

// Box2D times every phase of every step (two clock reads each) to fill in a profile
// that nothing here reads; on a long headless run that was a sixth of the time. These
// definitions take the place of the shared library's own: the library calls them through
// its procedure linkage table, and the dynamic linker binds them to the executable's
// first. The profile then reads zero; the simulation never looks at it. Against a static
// Box2D (the browser build) they would be defined twice, so that build keeps the library's.
#ifndef TANDEM_BOX2D_STATIC
void b2Timer::Reset() {
  m_start_sec = 0;
  m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif

namespace tandem::platform {
namespace {

constexpr float kStepSeconds = static_cast<float>(Clock::kFixedDeltaTime.Value());
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
/// How far a query's broadphase box reaches beyond the queried shape, m; 0.005 (Box2D's
/// linear slop). Queries test shapes at their transform's pose, which may differ from
/// their body's pose by rounding; the margin keeps such a shape among the candidates.
constexpr float kQueryMargin = b2_linearSlop;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

/// b2Rot(radians), without the sine and cosine for a zero angle: sinf(±0) is ±0 and
/// cosf(±0) is 1, so the bits are the same.
b2Rot RotationOf(float radians) {
  if (radians != 0.0f) return b2Rot(radians);
  b2Rot rotation;
  rotation.s = radians;
  rotation.c = 1.0f;
  return rotation;
}
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      break;
  }
  return b2_staticBody;
}

Vector2 Rotate(float radians, Vector2 v) {
  if (radians == 0.0f) return v;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vector2 Scale(Vector2 scale, Vector2 v) { return {scale.x * v.x, scale.y * v.y}; }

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

// The world's state behind the header. It is also Box2D's contact listener and filter:
// the listener only queues events (the world is locked inside its callbacks), and the
// filter applies our 32-bit layer matrix, since Box2D's own filter bits are 16 wide.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  /// One Box2D body and the scene object whose transform it follows.
  struct BodySlot {
    /// Null for the static body of a collider with no Rigidbody2D above it.
    Rigidbody2D* rigidbody = nullptr;
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    BodyType appliedType = BodyType::Static;
    float appliedMass = 0.0f;
    bool massStale = true;
    /// Set while taken out: the next sync places the body at its transform's pose.
    bool needsPlacement = true;
    /// The transform's pose as last read back (world x, y and Euler z, degrees): any
    /// other value next sync means game code moved it.
    Vector2 syncedPosition{};
    float syncedDegrees = 0.0f;
    /// The object's revision when this slot was last synced; 0 before the first sync.
    std::uint64_t syncedRevision = 0;
    /// Set while the step's write-back runs, for the bodies it moved.
    bool writtenBack = false;
  };

  /// What a fixture was built from, in its body's frame; a change means a rebuild.
  struct FixtureShape {
    Collider2D::Outline::Kind kind = Collider2D::Outline::Kind::Circle;
    std::array<Vector2, Collider2D::kMaxPoints> points{};
    std::size_t pointCount = 0;
    float radius = 0.0f;
    bool trigger = false;
    friend bool operator==(const FixtureShape&, const FixtureShape&) = default;
  };

  /// A collider's pose and box for queries, and the stamps they were computed at.
  struct QueryPose {
    /// Cleared whenever the collider's fixture is made or removed.
    bool known = false;
    std::uint64_t colliderRevision = 0;
    std::uint64_t bodyRevision = 0;
    b2Transform pose;
    b2AABB box{};
  };

  struct ColliderSlot {
    Collider2D* collider = nullptr;
    /// The collider's object, kept here so that the sync's scan reads one pointer less.
    const GameObject* object = nullptr;
    /// Creation order; contact events name colliders by it, so a destroyed one is
    /// recognised when its events are delivered.
    std::uint64_t serial = 0;
    b2Fixture* fixture = nullptr;
    BodySlot* owner = nullptr;
    std::unique_ptr<BodySlot> ownBody;
    FixtureShape shape;
    std::uint32_t category = 0;
    std::uint32_t mask = 0;
    /// The object's revision when this slot was last synced; 0 before the first sync.
    std::uint64_t syncedRevision = 0;
    /// Set when something outside the object changed it (its body was removed).
    bool forceSync = false;
    QueryPose queryPose;
    /// The fixture's box in Box2D's broadphase as last seen, for a body the step moves.
    b2AABB treeBox{};
  };

  struct ContactEvent {
    enum class Kind { TriggerBegin, TriggerEnd, CollisionBegin };
    Kind kind;
    std::uint64_t a;
    std::uint64_t b;
  };

  explicit Impl(Runtime& owner) : runtime(owner), world(ToB2(kDefaultGravity)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    layerMatrix.fill(LayerMask::All().Bits());
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() override = default;

  // --- Box2D callbacks -------------------------------------------------------------------
  void BeginContact(b2Contact* contact) override { Queue(*contact, true); }
  void EndContact(b2Contact* contact) override { Queue(*contact, false); }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const ColliderSlot& a = SlotOf(*fixtureA);
    const ColliderSlot& b = SlotOf(*fixtureB);
    return (a.category & b.mask) != 0 && (b.category & a.mask) != 0;
  }

  static ColliderSlot& SlotOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderSlot*>(fixture.GetUserData().pointer);
  }

  void Queue(b2Contact& contact, bool begin) {
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    const bool trigger = fa.IsSensor() || fb.IsSensor();
    if (!trigger && !begin) return;  // solid contacts report only their start
    const auto kind = trigger ? (begin ? ContactEvent::Kind::TriggerBegin : ContactEvent::Kind::TriggerEnd)
                              : ContactEvent::Kind::CollisionBegin;
    events.push_back({kind, SlotOf(fa).serial, SlotOf(fb).serial});
  }

  // --- registration ----------------------------------------------------------------------
  BodySlot* Find(const Rigidbody2D& rigidbody) const {
    const auto it = bodyIndex.find(&rigidbody);
    return it == bodyIndex.end() ? nullptr : it->second;
  }

  /// Live collider with this serial, or null once it is destroyed.
  Collider2D* FindLive(std::uint64_t serial) const {
    const auto it = std::lower_bound(colliders.begin(), colliders.end(), serial,
                                     [](const auto& slot, std::uint64_t s) { return slot->serial < s; });
    if (it == colliders.end() || (*it)->serial != serial || (*it)->collider->IsDestroyed()) return nullptr;
    return (*it)->collider;
  }

  void RemoveFixture(ColliderSlot& slot) {
    slot.queryPose.known = false;
    if (slot.fixture == nullptr) return;
    FixtureGone(slot);
    slot.owner->body->DestroyFixture(slot.fixture);  // ends its contacts (queued)
    slot.owner->massStale = true;
    slot.fixture = nullptr;
    slot.owner = nullptr;
  }

  void DestroyOwnBody(ColliderSlot& slot) {
    if (!slot.ownBody) return;
    if (slot.ownBody->body != nullptr) {
      FixturesGone(*slot.ownBody->body);
      world.DestroyBody(slot.ownBody->body);
    }
    slot.ownBody.reset();
  }

  void Forget(Rigidbody2D& rigidbody) {
    BodySlot* body = Find(rigidbody);
    assert(body != nullptr);
    // Its colliders go back to the pool; the next sync re-homes the live ones.
    for (const auto& c : colliders)
      if (c->owner == body) {
        RemoveFixture(*c);
        c->forceSync = true;
      }
    syncPending = true;
    if (body->body != nullptr) {
      FixturesGone(*body->body);
      world.DestroyBody(body->body);
    }
    bodyIndex.erase(&rigidbody);
    std::erase_if(bodies, [body](const auto& slot) { return slot.get() == body; });
  }

  void Forget(Collider2D& collider) {
    const auto it = std::find_if(colliders.begin(), colliders.end(),
                                 [&collider](const auto& slot) { return slot->collider == &collider; });
    assert(it != colliders.end());
    RemoveFixture(**it);
    DestroyOwnBody(**it);
    colliders.erase(it);
    syncPending = true;
  }

  // --- sync ------------------------------------------------------------------------------
  static bool IsIn(const Rigidbody2D& rigidbody) {
    return !rigidbody.IsDestroyed() && rigidbody.Enabled() && rigidbody.simulated_ &&
           rigidbody.gameObject().ActiveInHierarchy();
  }

  static bool IsIn(const Collider2D& collider) { return collider.IsActiveAndEnabled(); }

  void CreateBody(BodySlot& slot, BodyType type) {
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

  static void RecordPose(BodySlot& slot) {
    const Transform& t = slot.object->transform();
    slot.syncedPosition = t.Position().XY();
    slot.syncedDegrees = t.EulerAngles().z;
  }

  /// Brings the body to its transform: teleports a moved dynamic or static body, and
  /// gives a kinematic one the velocity that reaches the pose at the end of the step.
  void Place(BodySlot& slot) {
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

  void SyncBody(BodySlot& slot) {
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
  BodySlot* OwnerFor(ColliderSlot& slot) {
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

  /// The collider's outline in its body's frame.
  static void BuildShape(const Collider2D& collider, const BodySlot& body, FixtureShape& out) {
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
  static bool HasArea(const FixtureShape& shape) {
    if (shape.kind == Collider2D::Outline::Kind::Circle) return shape.radius > 0.0f;
    return SpansArea(shape.points, shape.pointCount);
  }

  void CreateFixture(ColliderSlot& slot, BodySlot& body) {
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
    body.massStale = true;
  }

  /// True when the bits changed.
  bool UpdateFilterBits(ColliderSlot& slot) const {
    const int layer = slot.collider->gameObject().Layer();
    const std::uint32_t category = std::uint32_t{1} << static_cast<unsigned>(layer);
    const std::uint32_t mask = layerMatrix[static_cast<std::size_t>(layer)];
    const bool changed = category != slot.category || mask != slot.mask;
    slot.category = category;
    slot.mask = mask;
    return changed;
  }

  void UpdateMaterial(ColliderSlot& slot) {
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

  void SyncCollider(ColliderSlot& slot) {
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

  void ApplyMass(BodySlot& slot) {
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
  void Sync(bool forQuery = false) {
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

  // --- after the step ----------------------------------------------------------------------
  static std::size_t Depth(const GameObject& object) {
    std::size_t depth = 0;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
  }

  /// Writes the dynamic bodies' poses into their transforms. The stamps this puts on
  /// their subtrees need no sync where only a moved body's own pose changed: its slot
  /// reads the pose back, and its colliders' outlines in its frame depend only on local
  /// transforms below it and on scales, which it leaves alone.
  void WriteBack() {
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
  void AccountForWriteBack(std::uint64_t before) {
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

  static void Notify(Collider2D& self, Collider2D& other, ContactEvent::Kind kind) {
    // Copy: a handler may add components to the object.
    std::vector<Component*> targets;
    for (const auto& c : self.gameObject().Components()) targets.push_back(c.get());
    for (Component* c : targets) {
      if (!c->IsActiveAndEnabled()) continue;
      switch (kind) {
        case ContactEvent::Kind::TriggerBegin:
          c->OnTriggerBegin(other);
          break;
        case ContactEvent::Kind::TriggerEnd:
          c->OnTriggerEnd(other);
          break;
        case ContactEvent::Kind::CollisionBegin:
          c->OnCollisionBegin(other);
          break;
      }
    }
  }

  void Deliver() {
    // Handlers may query the world, which syncs and queues more events: those wait.
    const std::vector<ContactEvent> due = std::exchange(events, {});
    for (const ContactEvent& e : due) {
      Collider2D* a = FindLive(e.a);
      Collider2D* b = FindLive(e.b);
      if (a == nullptr || b == nullptr) continue;
      Notify(*a, *b, e.kind);
      if (FindLive(e.a) == nullptr || FindLive(e.b) == nullptr) continue;
      Notify(*b, *a, e.kind);
    }
  }

  void Step() {
    Sync();
    for (const auto& slot : bodies) {
      Rigidbody2D& rb = *slot->rigidbody;
      if (slot->body != nullptr && IsIn(rb) && (rb.pendingForce_.x != 0.0f || rb.pendingForce_.y != 0.0f))
        slot->body->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
      rb.pendingForce_ = {};  // Box2D clears its forces after the step too
    }
    world.Step(kStepSeconds, kVelocityIterations, kPositionIterations);
    NoteBroadphaseMoves();
    stepped = true;  // kinematic bodies need their velocity for the next pose
    WriteBack();
    Deliver();
  }

  /// Whether queries take this body's fixtures from the broadphase. A kinematic body's
  /// are tested wherever its transform is, which may be far from the body until the step
  /// brings it there, so queries add those themselves.
  static bool FoundThroughBroadphase(const b2Body& body) { return body.GetType() != b2_kinematicBody; }

  /// Collects the fixtures whose broadphase box meets the query box, of the bodies
  /// queries find that way.
  struct Candidates final : b2QueryCallback {
    std::vector<ColliderSlot*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      if (FoundThroughBroadphase(*fixture->GetBody())) found.push_back(&SlotOf(*fixture));
      return true;
    }
  };

  /// Where a query tests the collider: at its body's transform's pose, not the body's,
  /// since a kinematic body only gets there in the step. Kept until the collider's or
  /// the body's object is stamped or the fixture changes: scenery is tested at the same
  /// pose every step.
  static const QueryPose& QueryPoseOf(ColliderSlot& slot) {
    const GameObject& bodyObject = *slot.owner->object;
    QueryPose& at = slot.queryPose;
    if (at.known && at.colliderRevision == slot.object->Revision() && at.bodyRevision == bodyObject.Revision())
      return at;
    const Transform& t = bodyObject.transform();
    at.pose = b2Transform(ToB2(t.Position().XY()), RotationOf(t.EulerAngles().z * kRadiansPerDegree));
    slot.fixture->GetShape()->ComputeAABB(&at.box, at.pose, 0);
    at.known = true;
    at.colliderRevision = slot.object->Revision();
    at.bodyRevision = bodyObject.Revision();
    return at;
  }

  /// What Box2D's broadphase holds round a box, as kept or asked anew: a superset of what
  /// it would report for the box itself.
  const std::vector<ColliderSlot*>& NearbyFor(const b2AABB& box) {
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
  void FixtureMoved(ColliderSlot& slot) {
    FixtureGone(slot);
    if (slot.fixture == nullptr) return;
    const b2Body& body = *slot.fixture->GetBody();
    if (!body.IsEnabled()) return;  // no box in the broadphase
    slot.treeBox = slot.fixture->GetAABB(0);
    if (!FoundThroughBroadphase(body)) return;
    for (std::size_t i = 0; i < nearbyCount; ++i)
      if (b2TestOverlap(slot.treeBox, nearby[i].reach)) nearby[i].found.push_back(&slot);
  }

  /// The fixture leaves the broadphase (removed, or its body switched off).
  void FixtureGone(const ColliderSlot& slot) {
    for (std::size_t i = 0; i < nearbyCount; ++i) std::erase(nearby[i].found, &slot);
  }

  void FixturesMoved(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) FixtureMoved(SlotOf(*f));
  }

  void FixturesGone(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) FixtureGone(SlotOf(*f));
  }

  /// The step moves dynamic bodies; Box2D moves a fixture's broadphase box only when the
  /// fixture leaves it, which is what this looks for.
  void NoteBroadphaseMoves() {
    for (const auto& slot : bodies) {
      if (slot->body == nullptr || slot->appliedType != BodyType::Dynamic || !slot->body->IsEnabled()) continue;
      for (b2Fixture* f = slot->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        ColliderSlot& collider = SlotOf(*f);
        const b2AABB& box = f->GetAABB(0);
        if (box.lowerBound != collider.treeBox.lowerBound || box.upperBound != collider.treeBox.upperBound)
          FixtureMoved(collider);
      }
    }
  }

  void OverlapCircle(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& found) {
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
    for (const auto& slot : bodies) {
      if (slot->body == nullptr || FoundThroughBroadphase(*slot->body)) continue;
      for (b2Fixture* f = slot->body->GetFixtureList(); f != nullptr; f = f->GetNext())
        candidates.found.push_back(&SlotOf(*f));
    }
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

  Runtime& runtime;
  b2World world;
  /// runtime.LastRevision() at the end of the last sync.
  std::uint64_t syncedRevision = 0;
  /// A step ran since the last sync.
  bool stepped = false;
  /// Something was unregistered since the last sync.
  bool syncPending = true;
  /// Game code set a body's velocity since the last sync.
  bool velocityPending = false;
  /// Reused by every write-back, so that a step allocates nothing for it.
  std::vector<BodySlot*> movedScratch;
  std::vector<std::size_t> depthScratch;
  /// Reused by every query, for the same reason.
  Candidates queryScratch;
  Candidates nearbyScratch;
  /// Broadphase answers round the last few query spots, kept up to date as fixtures are
  /// made, moved and removed (FixtureMoved): the characters ask near the same spots every
  /// step, and a kept answer costs a few box tests instead of a walk of Box2D's tree.
  struct NearbyFixtures {
    b2AABB reach{};
    std::vector<ColliderSlot*> found;
  };
  /// How far, m, a kept answer reaches beyond the box first asked for; 0.25. Feet that
  /// stand or walk stay inside it for many steps.
  static constexpr float kNearbyReach = 0.25f;
  std::array<NearbyFixtures, 4> nearby;
  std::size_t nearbyCount = 0;
  std::size_t nextNearby = 0;
  /// The layer matrix changed: every collider's filter needs a look.
  bool syncEverything = false;
  /// Rigidbody2D bodies in creation order.
  std::vector<std::unique_ptr<BodySlot>> bodies;
  /// Lookup only; never iterated, so its order does not matter.
  std::unordered_map<const Rigidbody2D*, BodySlot*> bodyIndex;
  /// Colliders in creation order (ascending serials).
  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::uint64_t nextSerial = 1;
  /// Row a, bit b: layers a and b collide.
  std::array<std::uint32_t, LayerMask::kLayerCount> layerMatrix{};
  /// Contacts begun or ended since the last delivery, in the order Box2D reported them.
  std::vector<ContactEvent> events;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::Gravity() const { return FromB2(impl_->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  assert(a >= 0 && a < LayerMask::kLayerCount && b >= 0 && b < LayerMask::kLayerCount);
  return LayerMask(impl_->layerMatrix[static_cast<std::size_t>(a)]).Contains(b);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  assert(a >= 0 && a < LayerMask::kLayerCount && b >= 0 && b < LayerMask::kLayerCount);
  auto set = [collide](std::uint32_t& row, int layer) {
    const std::uint32_t bit = std::uint32_t{1} << static_cast<unsigned>(layer);
    row = collide ? (row | bit) : (row & ~bit);
  };
  // Fixtures pick the new rows up at the next sync.
  set(impl_->layerMatrix[static_cast<std::size_t>(a)], b);
  set(impl_->layerMatrix[static_cast<std::size_t>(b)], a);
  impl_->syncEverything = true;
}

void PhysicsWorld::Step() { impl_->Step(); }

void PhysicsWorld::EndContactsOfRemoved() {
  impl_->Sync();
  impl_->Deliver();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask) {
  std::vector<Collider2D*> found;
  impl_->OverlapCircle(centre, radius, mask, found);
  return found;
}

void PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& found) {
  impl_->OverlapCircle(centre, radius, mask, found);
}

void PhysicsWorld::NoteVelocityChange() { impl_->velocityPending = true; }

void PhysicsWorld::Register(Rigidbody2D& body) {
  assert(impl_->Find(body) == nullptr);
  auto slot = std::make_unique<Impl::BodySlot>();
  slot->rigidbody = &body;
  slot->object = &body.gameObject();
  impl_->bodyIndex.emplace(&body, slot.get());
  impl_->bodies.push_back(std::move(slot));
  impl_->syncPending = true;
}

void PhysicsWorld::Unregister(Rigidbody2D& body) { impl_->Forget(body); }

void PhysicsWorld::Register(Collider2D& collider) {
  auto slot = std::make_unique<Impl::ColliderSlot>();
  slot->collider = &collider;
  slot->object = &collider.gameObject();
  slot->serial = impl_->nextSerial++;
  impl_->colliders.push_back(std::move(slot));
  impl_->syncPending = true;
}

void PhysicsWorld::Unregister(Collider2D& collider) { impl_->Forget(collider); }

}  // namespace tandem::platform
