#pragma once

// The physics world's state behind PhysicsWorld.h, shared by the files that each handle
// one concern of it: PhysicsWorld.cpp (the public calls and the step), PhysicsSync.cpp
// (bringing Box2D up to the scene and writing poses back), PhysicsFixtures.cpp (a
// collider's outline and fixture), PhysicsContacts.cpp (Box2D's callbacks and event
// delivery) and PhysicsQueries.cpp (circle queries and what they keep of the broadphase).
// Only platform/ includes it.

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/scene/Clock.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/physics/PhysicsWatch.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Transform.h"
#include "platform/Vector2.h"

namespace tandem::platform {

class Runtime;

// Conversions and constants of the physics files.

inline constexpr float kStepSeconds = static_cast<float>(Clock::kFixedDeltaTime.Value());
inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
/// How far a query's broadphase box reaches beyond the queried shape, m; 0.005 (Box2D's
/// linear slop). Queries test shapes at their transform's pose, which may differ from
/// their body's pose by rounding; the margin keeps such a shape among the candidates.
inline constexpr float kQueryMargin = b2_linearSlop;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

/// b2Rot(radians), without the sine and cosine for a zero angle: sinf(±0) is ±0 and
/// cosf(±0) is 1, so the bits are the same.
inline b2Rot RotationOf(float radians) {
  if (radians != 0.0f) return b2Rot(radians);
  b2Rot rotation;
  rotation.s = radians;
  rotation.c = 1.0f;
  return rotation;
}
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(BodyType type) {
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

inline Vector2 Rotate(float radians, Vector2 v) {
  if (radians == 0.0f) return v;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

inline Vector2 Scale(Vector2 scale, Vector2 v) { return {scale.x * v.x, scale.y * v.y}; }

// The world's state behind the header. It is also Box2D's contact listener and filter:
// the listener only queues events (the world is locked inside its callbacks), and the
// filter applies our 32-bit layer matrix, since Box2D's own filter bits are 16 wide.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  /// One Box2D body and the scene object whose transform it follows.
  struct BodySlot {
    /// Null for the static body of a collider with no Rigidbody2D above it, and for a
    /// Rigidbody2D's slot once it is unregistered (until the next sync frees it).
    Rigidbody2D* rigidbody = nullptr;
    /// Creation order of Rigidbody2D slots: syncs visit them in it.
    std::uint64_t serial = 0;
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
    /// On the list of bodies whose mass a sync applies (massStale).
    bool massListed = false;
    /// The transform's world position and Euler z (degrees) as read at the object's
    /// revision `readRevision` (TransformPose); 0 before the first read.
    std::uint64_t readRevision = 0;
    Vector2 readPosition{};
    float readDegrees = 0.0f;
    /// A body that moves without being dynamic: a kinematic one, or a static one game code
    /// has moved. Such a body takes part in the simulation only while a dynamic body is
    /// near (nothing else can touch it), so that a level of a thousand platforms or
    /// enemies pays Box2D for the few near the characters.
    bool mobile = false;
    /// Out of the simulation for want of a dynamic body near: its Box2D body is switched
    /// off, queries find its fixtures through queryTree.
    bool dormant = false;
    /// On awakeMobile.
    bool awakeListed = false;
    /// A dormant kinematic body's pose as the simulation last had it, and the velocity that
    /// takes it to its transform's pose in the next step: what it would have in Box2D.
    b2Vec2 dormantPosition{};
    float dormantRadians = 0.0f;
    b2Vec2 dormantVelocity{};
    float dormantAngularVelocity = 0.0f;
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

  struct ColliderSlot;
  /// A static solid polygon's corners and face normals in world space.
  struct WorldOutline {
    std::array<b2Vec2, b2_maxPolygonVertices> vertices{};
    std::array<b2Vec2, b2_maxPolygonVertices> normals{};
    int count = 0;
    /// The collider it is the outline of.
    const ColliderSlot* of = nullptr;
  };

  struct ColliderSlot {
    /// Null once the collider is unregistered (until the next sync frees the slot).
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
    /// The fixture's place in queryTree, or b2_nullNode when it has none.
    int32 queryProxy = b2_nullNode;
    /// The box that proxy was given: the query box then, widened.
    b2AABB queryProxyBox{};
    /// On the list of colliders the next sync must visit (forceSync).
    bool forced = false;
    /// For a solid polygon on a static body: its outline in world space and those of the
    /// other static solid polygons that touch it (within kFlushTolerance), as found at
    /// staticLayoutRevision `flushRevision` (0: not looked for yet).
    WorldOutline flushOutline;
    std::vector<WorldOutline> flushNeighbours;
    std::uint64_t flushRevision = 0;
  };

  /// What the world keeps of one object that has a body or collider on it: its slots,
  /// and (through PhysicsWatch) whether it changed since the last sync.
  struct ObjectSlots final : PhysicsWatch {
    using PhysicsWatch::PhysicsWatch;
    /// Null once nothing of the world is on it any more; the record is then reused.
    GameObject* object = nullptr;
    std::vector<BodySlot*> bodies;
    std::vector<ColliderSlot*> colliders;
  };

  struct ContactEvent {
    enum class Kind { TriggerBegin, TriggerEnd, CollisionBegin };
    Kind kind;
    std::uint64_t a;
    std::uint64_t b;
  };

  explicit Impl(Runtime& owner);
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() override = default;

  // --- registration and the step (PhysicsWorld.cpp) --------------------------------------
  BodySlot* Find(const Rigidbody2D& rigidbody) const {
    const auto it = bodyIndex.find(&rigidbody);
    return it == bodyIndex.end() ? nullptr : it->second;
  }

  void Forget(Rigidbody2D& rigidbody);

  void Forget(Collider2D& collider);

  /// The record of `object`, made when its first body or collider is registered.
  ObjectSlots& SlotsOf(GameObject& object);
  /// Lets go of the record once nothing of the world is on its object.
  void ReleaseIfEmpty(ObjectSlots& slots);
  /// Frees the slots of unregistered bodies and colliders.
  void Compact();

  void Step();

  // --- Box2D callbacks and event delivery (PhysicsContacts.cpp) --------------------------
  void BeginContact(b2Contact* contact) override { Queue(*contact, true); }
  void EndContact(b2Contact* contact) override { Queue(*contact, false); }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  static ColliderSlot& SlotOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderSlot*>(fixture.GetUserData().pointer);
  }

  void Queue(b2Contact& contact, bool begin);

  // --- flush static ground behaves as one (PhysicsSeams.cpp) ----------------------------
  /// Box2D solves a contact of two polygons against one face of either; where a static
  /// block meets another flush, a body sliding across the seam can be pushed by the side
  /// face that the neighbour covers (an internal face), and stops dead. Such a contact
  /// is left out of this step's solve: one whose every point, moved onto the static
  /// block's outline and just beyond it along the contact normal, lies in another static
  /// solid block that meets the same body.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  /// The outlines of the static solid polygons touching this one, found again when static
  /// ground changed.
  const std::vector<WorldOutline>& FlushNeighbours(ColliderSlot& slot);
  /// The fixture's polygon in world space.
  static WorldOutline OutlineOf(b2Fixture& fixture);
  /// Whether `p` lies in the outline grown by `tolerance` on every side.
  static bool Covers(const WorldOutline& outline, b2Vec2 p, float tolerance);
  /// Static ground was made, removed or moved: every list of flush neighbours is stale.
  void NoteStaticLayoutChange(const b2Fixture& fixture);

  /// Live collider with this serial, or null once it is destroyed.
  Collider2D* FindLive(std::uint64_t serial) const;

  static void Notify(Collider2D& self, Collider2D& other, ContactEvent::Kind kind);

  void Deliver();

  // --- a collider's outline and fixture (PhysicsFixtures.cpp) ----------------------------
  /// The collider's outline in its body's frame.
  static void BuildShape(const Collider2D& collider, const BodySlot& body, FixtureShape& out);

  /// False for an outline Box2D cannot build a fixture from.
  static bool HasArea(const FixtureShape& shape);

  void CreateFixture(ColliderSlot& slot, BodySlot& body);

  void RemoveFixture(ColliderSlot& slot);

  void DestroyOwnBody(ColliderSlot& slot);

  /// True when the bits changed.
  bool UpdateFilterBits(ColliderSlot& slot) const;

  void UpdateMaterial(ColliderSlot& slot);

  void SyncCollider(ColliderSlot& slot);

  /// Whether all that changed since the collider's last sync is its own object's pose,
  /// which leaves its fixture as it is (the pose is its body's business).
  static bool KeepsItsOutline(const ColliderSlot& slot);

  // --- bringing Box2D up to the scene, and back (PhysicsSync.cpp) ------------------------
  static bool IsIn(const Rigidbody2D& rigidbody) {
    return !rigidbody.IsDestroyed() && rigidbody.Enabled() && rigidbody.simulated_ &&
           rigidbody.gameObject().ActiveInHierarchy();
  }

  static bool IsIn(const Collider2D& collider) { return collider.IsActiveAndEnabled(); }

  void CreateBody(BodySlot& slot, BodyType type);

  /// The body's transform's world position and Euler z (degrees), read once per stamp:
  /// placing the body and a query box of each of its fixtures all need it.
  static void TransformPose(BodySlot& slot, Vector2& position, float& degrees) {
    if (slot.readRevision != slot.object->Revision()) {
      const Transform& t = slot.object->transform();
      slot.readPosition = t.Position().XY();
      slot.readDegrees = t.EulerAngles().z;
      slot.readRevision = slot.object->Revision();
    }
    position = slot.readPosition;
    degrees = slot.readDegrees;
  }

  static void RecordPose(BodySlot& slot) { TransformPose(slot, slot.syncedPosition, slot.syncedDegrees); }

  /// Brings the body to its transform: teleports a moved dynamic or static body, and
  /// gives a kinematic one the velocity that reaches the pose at the end of the step.
  void Place(BodySlot& slot);

  void SyncBody(BodySlot& slot);

  /// The body a live collider belongs to now: its Rigidbody2D's (null while that one is
  /// taken out), or its own static body.
  BodySlot* OwnerFor(ColliderSlot& slot);

  void ApplyMass(BodySlot& slot);

  /// The body's mass needs applying at the next sync (a Rigidbody2D's; Box2D derives its
  /// own for the others).
  void MarkMassStale(BodySlot& slot);
  /// ApplyMass for every listed body that is in the world, in creation order.
  void ApplyStaleMasses();

  /// Brings the simulation up to the scene. Only slots whose object changed since their
  /// last sync are visited (kinematic bodies too, after a step), in creation order: an
  /// unchanged slot would have been left as it is anyway, so the result is the same as
  /// syncing everything, bit for bit.
  ///
  /// A query needs the shapes and poses only: velocities (game code's, and those that
  /// bring kinematic bodies to their poses) wait for the step's sync, which reaches the
  /// same velocities from the same poses.
  void Sync(bool forQuery = false);

  static std::size_t Depth(const GameObject& object) {
    std::size_t depth = 0;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) ++depth;
    return depth;
  }

  /// Writes the dynamic bodies' poses into their transforms. The stamps this puts on
  /// their subtrees need no sync where only a moved body's own pose changed: its slot
  /// reads the pose back, and its colliders' outlines in its frame depend only on local
  /// transforms below it and on scales, which it leaves alone.
  void WriteBack();

  /// Marks as synced what the write-back stamped and a sync would leave as it is, and
  /// takes the objects with nothing else changed off the list of changed objects.
  void AccountForWriteBack();

  // --- circle queries (PhysicsQueries.cpp) -----------------------------------------------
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
  static const QueryPose& QueryPoseOf(ColliderSlot& slot);

  /// What Box2D's broadphase holds round a box, as kept or asked anew: a superset of what
  /// it would report for the box itself.
  const std::vector<ColliderSlot*>& NearbyFor(const b2AABB& box);

  // What is kept of the broadphase follows each fixture's box in it: after any change
  // each kept answer again holds exactly the fixtures whose box meets its reach.

  /// The fixture's box in the broadphase may have changed (or it was just made).
  void FixtureMoved(ColliderSlot& slot);

  /// The fixture leaves the broadphase (removed, or its body switched off).
  void FixtureGone(const ColliderSlot& slot);

  void FixturesMoved(b2Body& body);

  void FixturesGone(b2Body& body);

  /// The step moves dynamic bodies; Box2D moves a fixture's broadphase box only when the
  /// fixture leaves it, which is what this looks for.
  void NoteBroadphaseMoves();

  /// Puts the fixture into queryTree at its query box, moves it there, or takes it out: a
  /// fixture is in that tree while it exists on a kinematic or dormant body.
  void UpdateQueryProxy(ColliderSlot& slot);

  // --- moving bodies in and out of the simulation (PhysicsDormancy.cpp) -----------------
  /// A body moving without being dynamic is now known to be one.
  void NoteMobile(BodySlot& slot);
  /// Takes the body off awakeMobile, before its slot goes.
  void Unlist(BodySlot& slot);
  /// At a step's sync, after everything else: moving bodies near a dynamic body come into
  /// the simulation, those far from every one leave it.
  void UpdateDormancy();
  void PutToSleep(BodySlot& slot);
  void Wake(BodySlot& slot);

  void OverlapCircle(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& found);

  Runtime& runtime;
  b2World world;
  /// A step ran since the last sync.
  bool stepped = false;
  /// Something was unregistered since the last sync.
  bool syncPending = true;
  /// Some slot was unregistered and waits to be freed.
  bool slotsToFree = false;
  /// Game code set a body's velocity since the last sync.
  bool velocityPending = false;
  /// Reused by every write-back, so that a step allocates nothing for it.
  std::vector<BodySlot*> movedScratch;
  std::vector<std::size_t> depthScratch;
  /// Reused by every sync: the slots of changed objects it visits.
  std::vector<BodySlot*> dueBodies;
  std::vector<ColliderSlot*> dueColliders;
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
  std::uint64_t nextBodySerial = 1;
  /// Objects stamped since the last sync (ObjectSlots), each once.
  std::vector<PhysicsWatch*> changedObjects;
  /// Every record of an object ever made; those of objects let go of wait in spareSlots.
  std::vector<std::unique_ptr<ObjectSlots>> objectSlots;
  std::vector<ObjectSlots*> spareSlots;
  /// Colliders whose body was unregistered: the next sync re-homes them.
  std::vector<ColliderSlot*> forcedColliders;
  /// Rigidbody2D bodies whose mass the next sync applies.
  std::vector<BodySlot*> massStaleBodies;
  /// The fixtures queries do not take from Box2D's broadphase, at their query boxes (at
  /// the transform's pose): those of kinematic bodies, which the broadphase holds where the
  /// body is rather than where its transform is, and those of dormant bodies, which it does
  /// not hold. A query finds the platforms near it without looking at the others; each box
  /// is computed once per move.
  b2DynamicTree queryTree;
  /// How far, m, a box in queryTree reaches beyond its fixture's query box; 0.5: a
  /// platform crossing a unit in a second leaves it after about 25 steps.
  static constexpr float kQueryTreeMargin = 0.5f;
  /// How many times the last move a box in queryTree reaches ahead in its direction; 4.
  static constexpr float kQueryTreeLookahead = 4.0f;
  /// The Rigidbody2D bodies that are dynamic, in creation order: what moves on its own and
  /// wakes mobile bodies, a handful among thousands of platforms. Made again from `bodies`
  /// when a body is made, retyped or unregistered.
  std::vector<BodySlot*> dynamicBodies;
  bool dynamicBodiesStale = true;
  /// dynamicBodies, made again if stale.
  const std::vector<BodySlot*>& DynamicBodies();
  /// Mobile bodies in the simulation, in the order they joined it.
  std::vector<BodySlot*> awakeMobile;
  /// Reused by every step: the boxes of the dynamic bodies, and what they wake.
  std::vector<b2AABB> dynamicBoxes;
  std::vector<BodySlot*> toWake;
  /// How near, m, a dynamic body's box must come to a mobile body's fixtures for it to
  /// join the simulation; 4: more than a step of the fastest kinematic body (2 m) and of a
  /// falling character together.
  static constexpr float kWakeReach = 4.0f;
  /// How far, m, every dynamic body must be before it leaves again; 6, so that one moving
  /// to and fro at the edge does not join and leave every step.
  static constexpr float kSleepReach = 6.0f;
  /// Row a, bit b: layers a and b collide.
  std::array<std::uint32_t, LayerMask::kLayerCount> layerMatrix{};
  /// Changes whenever a solid polygon on a static body is made, removed or moved.
  std::uint64_t staticLayoutRevision = 1;
  /// How near, m, two static solid polygons must be to count as laid edge to edge, and
  /// how far a contact's point may be from one to count as covered by it; 0.005 (Box2D's
  /// linear slop). Blocks placed on Tiled's grid meet within rounding of each other.
  static constexpr float kFlushTolerance = b2_linearSlop;
  /// How far beyond a block's outline, along a contact's normal, the covering neighbour
  /// is looked for, m; 0.01.
  static constexpr float kSeamProbe = 2.0f * b2_linearSlop;
  /// Reused by every search for flush neighbours.
  std::vector<ColliderSlot*> neighbourScratch;
  /// Contacts begun or ended since the last delivery, in the order Box2D reported them.
  std::vector<ContactEvent> events;
};

}  // namespace tandem::platform
