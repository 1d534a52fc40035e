/*
 * Checks colliders by what a simulated scene does with them: where a body comes to rest, which
 * contacts are logged and how friction holds or lets go. Tests build objects in a fresh Runtime,
 * advance it and compare positions or ContactLog entries. Some advance the physics alone through
 * Step() or StepTimes(); the removal tests use Frame(), because destroyed things are freed only at
 * the end of a frame. Numbers follow from a step of 0.02 s, gravity of 9.81 and ground whose top
 * is at y = 0.
 */
#include "platform/physics/Collider2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace platform::testing;

// --- shapes --------------------------------------------------------------------------------

struct RestCase {
  const char* name;
  /// Adds the collider to the body's object (or below it) and returns nothing.
  std::function<void(GameObject& body)> build;
  // Applied to the body's object, so it also reaches colliders on child objects.
  Vector3 scale{1.0f, 1.0f, 1.0f};
void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }

  /// Height of the body's origin once it rests on the ground.
  float restY;
};

// Drops one body per shape onto the ground; its rest height shows how far the shape reaches below
// the body's origin.
class Collider2DRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(Collider2DRest, BodyComesToRestAtTheShapesScaledExtent) {
  const RestCase& c = GetParam();
  Runtime runtime;
  AddGround(runtime);
  GameObject& o = ObjectAt(runtime, "body", {0.0f, 4.0f});
  o.transform().SetLocalScale(c.scale);
  // Without this a triangle or an offset shape could tip over, and the height of the origin would
  // no longer depend on the shape's extent alone.
  o.AddComponent<Rigidbody2D>().SetFixedRotation(true);
  c.build(o);

  // 150 steps are 3 s. Falling from 4 m to the lowest expected height, -1, takes about 1 s, which
  // leaves time to settle.
  StepTimes(runtime, 150);

  // Polygons carry a thin skin, so bodies settle up to a centimetre high.
  EXPECT_NEAR(PositionOf(o).y, c.restY + 0.01f, 0.015f);
}

// The expected height is the shape's half height minus its offset, both scaled. ScaledBox: 0.5 * 3
// / 2 = 0.75. ScaledOffsetBox: half height 1, offset 2, so 1 - 2 = -1, with the origin below the
// ground's top. RoundedBox adds its edge radius: 0.5 + 0.25. ScaledCircle takes the larger scale:
// 0.25 * 3. MirroredBox shows that a negative scale counts by its size.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Collider2DRest,
    ::testing::Values(
        RestCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider2D>(); }, {1, 1, 1}, 0.5f},
        RestCase{"ScaledBox", [](GameObject& o) { o.AddComponent<BoxCollider2D>(Vector2{1.0f, 0.5f}); }, {2, 3, 1},
                 0.75f},
        RestCase{"MirroredBox", [](GameObject& o) { o.AddComponent<BoxCollider2D>(); }, {-2, -1, 1}, 0.5f},
        RestCase{"RoundedBox", [](GameObject& o) { o.AddComponent<BoxCollider2D>().SetEdgeRadius(0.25f); }, {1, 1, 1},
                 0.75f},
        RestCase{"Circle", [](GameObject& o) { o.AddComponent<CircleCollider2D>(); }, {1, 1, 1}, 0.5f},
        RestCase{"ScaledCircle", [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.25f); }, {1, 3, 1}, 0.75f},
        RestCase{"Triangle",
                 [](GameObject& o) {
                   o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}});
                 },
                 {1, 1, 1}, 0.5f},
        RestCase{"OffsetBox", [](GameObject& o) { o.AddComponent<BoxCollider2D>().SetOffset({0.0f, 1.0f}); },
                 {1, 1, 1}, -0.5f},
        RestCase{"ScaledOffsetBox", [](GameObject& o) { o.AddComponent<BoxCollider2D>().SetOffset({0.0f, 1.0f}); },
                 {2, 2, 1}, -1.0f},
        RestCase{"OffsetPolygon",
                 [](GameObject& o) {
                   auto& p = o.AddComponent<PolygonCollider2D>(
                       std::vector<Vector2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
                   p.SetOffset({0.0f, 1.0f});
                 },
                 {1, 1, 1}, -0.5f},
        RestCase{"ChildOfBody",
                 [](GameObject& o) {
                   GameObject& part = o.runtime().CreateGameObject("part", &o);
                   part.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                   // Scale 2 gives the part a half height of 1, and its centre is 1 above the
                   // body, so its lower edge lies level with the body's origin: rest height 0.
                   part.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
                   part.AddComponent<BoxCollider2D>();
                 },
                 {1, 1, 1}, 0.0f},
        RestCase{"ScaledChildOfBody",
                 [](GameObject& o) {
                   GameObject& part = o.runtime().CreateGameObject("part", &o);
                   // The parent's scale of 2 doubles both this offset and the box: centre at 2,
                   // half height 1, so the lower edge is 1 above the origin.
                   part.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                   part.AddComponent<BoxCollider2D>();
                 },
                 {2, 2, 1}, -1.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Collider2D, ShapeChangesReachTheSimulation) {
  Runtime runtime;
  AddGround(runtime);
  GameObject& o = ObjectAt(runtime, "body", {0.0f, 0.5f});
  o.AddComponent<Rigidbody2D>().SetFixedRotation(true);
  auto& box = o.AddComponent<BoxCollider2D>();
  StepTimes(runtime, 30);
  ASSERT_NEAR(PositionOf(o).y, 0.51f, 0.015f);

  // Half the height is now 1.5, so the box suddenly reaches about 1 m into the ground and the
  // simulation has to push it up to 1.51.
  box.SetSize({1.0f, 3.0f});
  StepTimes(runtime, 60);
  EXPECT_NEAR(PositionOf(o).y, 1.51f, 0.015f);

  // The scale halves the height of 3 to 1.5, so the body has to drop to 0.75 plus the skin. A
  // change of scale must rebuild the shape although the collider itself was not touched.
  o.transform().SetLocalScale({1.0f, 0.5f, 1.0f});
  StepTimes(runtime, 90);
  EXPECT_NEAR(PositionOf(o).y, 0.76f, 0.015f);
}

TEST(Collider2D, CompoundBodyFallsAsOne) {
  Runtime runtime;
  AddGround(runtime);
  GameObject& body = ObjectAt(runtime, "body", {0.0f, 3.0f});
  auto& rb = body.AddComponent<Rigidbody2D>();
  rb.SetMass(3.0f);
  GameObject& left = ObjectAt(runtime, "left", {-1.0f, 3.0f}, &body);
  // Sets the local position outright, so the part sits exactly 1 m to the side of the body, as the
  // balance check below needs.
  left.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
  auto& leftBox = left.AddComponent<BoxCollider2D>();
  GameObject& right = ObjectAt(runtime, "right", {1.0f, 3.0f}, &body);
  right.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  right.AddComponent<BoxCollider2D>();

  StepTimes(runtime, 150);

  // A collider on a child object belongs to the nearest body above it, here the parent's, since
  // the child has none.
  EXPECT_EQ(leftBox.AttachedRigidbody(), &rb);
  EXPECT_NEAR(PositionOf(body).y, 0.51f, 0.015f);
  EXPECT_NEAR(body.transform().EulerAngles().z, 0.0f, 0.1f) << "mass centred between equal parts";
  EXPECT_NEAR(PositionOf(left).x, -1.0f, 1e-3f);
}

// --- re-parenting --------------------------------------------------------------------------

TEST(Collider2D, CarriedKeyFollowsItsCarrierIntoACageTrigger) {
  Runtime runtime;
  GameObject& cage = ObjectAt(runtime, "cage", {10.0f, 0.0f});
  // Covers x from 9.5 to 10.5 and y from -1.5 to 1.5. The key, carried at y = 1, passes through
  // it, while the hero's box, at y from -3.25 to -2.75, stays below, so an entry can come only
  // from the key.
  auto& cageTrigger = cage.AddComponent<BoxCollider2D>(Vector2{1.0f, 3.0f});
  cageTrigger.SetTrigger(true);
  ContactLog& cageLog = cage.AddComponent<ContactLog>();

  GameObject& key = ObjectAt(runtime, "key", {0.0f, 0.0f});
  auto& keyTrigger = key.AddComponent<CircleCollider2D>(0.25f);
  keyTrigger.SetTrigger(true);
  ContactLog& keyLog = key.AddComponent<ContactLog>();

  GameObject& hero = ObjectAt(runtime, "hero", {-3.0f, 0.0f});
  auto& body = hero.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);
  hero.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f}).SetOffset({0.0f, -3.0f});  // well below the cage
  runtime.Physics().Step();
  // Nothing above the key has a body yet, so it starts unattached. This makes the same check after
  // the pick-up meaningful.
  EXPECT_EQ(keyTrigger.AttachedRigidbody(), nullptr);

  // Picked up: the key now hangs 1 m above the hero.
  key.SetParent(&hero, false);
  key.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  body.SetVelocity({10.0f, 0.0f});
  // No step has run since the key changed parent, so the attachment must already be right when
  // asked for.
  EXPECT_EQ(keyTrigger.AttachedRigidbody(), &body);
  StepTimes(runtime, 70);  // 1.4 s: the hero passes x = 10 at about 1.3 s

  EXPECT_GT(PositionOf(key).x, 10.0f);
  EXPECT_NEAR(PositionOf(key).y, 1.0f, 1e-4f);
  // The hero ends near x = 11, where the key has already left the cage, so more entries may
  // follow; only the first one is compared.
  ASSERT_GE(cageLog.entries.size(), 1u);
  EXPECT_EQ(cageLog.entries.front(), TriggerBegin(keyTrigger));
  EXPECT_EQ(keyLog.entries.front(), TriggerBegin(cageTrigger));
}

// --- removal -------------------------------------------------------------------------------

/// Destroys the collider it touches as soon as the contact begins.
class Crusher : public Component {
 public:
  using Component::Component;
  // Called while the step is still reporting the contact, so the collider is only marked here and
  // is freed when the frame ends.
  void OnTriggerBegin(Collider2D& other) override { runtime().Destroy(other); }
};

// The ways the zone's collider can go: by itself, with its object, with the object's parent, from
// inside the contact callback, or marked and then stepped once more before it is freed.
enum class Removal { Collider, Object, ParentObject, FromContactCallback, BeforeTheStepEnds };

struct RemovalCase {
  const char* name;
  Removal how;
};
void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }


class Collider2DRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(Collider2DRemoval, DestroyedColliderMidContactSendsNothingMore) {
  Runtime runtime;
  GameObject& room = ObjectAt(runtime, "room", {0.0f, 0.0f});
  // The zone hangs below the room so that destroying the room has to take the zone's collider with
  // it.
  GameObject& zone = ObjectAt(runtime, "zone", {0.0f, 0.0f}, &room);
  auto& zoneTrigger = zone.AddComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
  zoneTrigger.SetTrigger(true);
  zone.AddComponent<ContactLog>();

  GameObject& player = ObjectAt(runtime, "player", {0.0f, 0.0f});
  auto& body = player.AddComponent<Rigidbody2D>();
  // Without gravity the player stays inside the zone, so the contact is still open when the zone
  // is removed.
  body.SetGravityScale(0.0f);
  player.AddComponent<BoxCollider2D>();
  ContactLog& playerLog = player.AddComponent<ContactLog>();
  if (GetParam().how == Removal::FromContactCallback) player.AddComponent<Crusher>();

  const ContactLog::Entry began = TriggerBegin(zoneTrigger);  // taken while the zone lives
  // One frame of 0.02 s opens the contact. In the callback case the zone is already marked in this
  // same frame, yet the player must still log the beginning.
  runtime.Frame(Seconds{0.02});
  ASSERT_THAT(playerLog.entries, ElementsAre(began));

  switch (GetParam().how) {
    case Removal::Collider:
      runtime.Destroy(zoneTrigger);
      break;
    case Removal::Object:
      runtime.Destroy(zone);
      break;
    case Removal::ParentObject:
      runtime.Destroy(room);
      break;
    case Removal::FromContactCallback:
      break;  // already marked by the crusher
    case Removal::BeforeTheStepEnds:
      // Marked, then stepped before the end of the frame frees it.
      runtime.Destroy(zoneTrigger);
      // The marked collider still exists during this step, but it must not report an end or a new
      // contact.
      runtime.Physics().Step();
      break;
  }
  body.SetVelocity({5.0f, 0.0f});  // also leave where the zone was
  for (int i = 0; i < 10; ++i) runtime.Frame(Seconds{0.02});

  // Destroying a collider sends no end, unlike disabling it, which does. An end entry here would
  // refer to a collider that no longer exists.
  EXPECT_THAT(playerLog.entries, ElementsAre(began));
}

INSTANTIATE_TEST_SUITE_P(Ways, Collider2DRemoval,
                         ::testing::Values(RemovalCase{"Collider", Removal::Collider},
                                           RemovalCase{"Object", Removal::Object},
                                           RemovalCase{"ParentObject", Removal::ParentObject},
                                           RemovalCase{"FromContactCallback", Removal::FromContactCallback},
                                           RemovalCase{"BeforeTheStepEnds", Removal::BeforeTheStepEnds}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Collider2D, DestroyingEverythingAtOnceIsSafe) {
  Runtime runtime;
  AddGround(runtime);
  GameObject& body = ObjectAt(runtime, "body", {0.0f, 0.5f});
  body.AddComponent<Rigidbody2D>();
  GameObject& part = ObjectAt(runtime, "part", {0.0f, 0.5f}, &body);
  part.AddComponent<BoxCollider2D>();
  part.AddComponent<ContactLog>();
  runtime.Frame(Seconds{0.1});
  // Destroying a parent takes its children along, so the part can be marked again when its own
  // turn comes; that must not free it twice.
  for (GameObject* o : runtime.AllObjects()) runtime.Destroy(*o);
  runtime.Frame(Seconds{0.1});
  EXPECT_EQ(runtime.ObjectCount(), 0u);
  // The physics world outlives its contents and has to step with nothing left in it.
  runtime.Physics().Step();
}

TEST(Collider2D, DisabledColliderEndsItsTriggerContactAndReturnsOnEnable) {
  Runtime runtime;
  GameObject& zone = ObjectAt(runtime, "zone", {0.0f, 0.0f});
  auto& zoneTrigger = zone.AddComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
  zoneTrigger.SetTrigger(true);
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& player = ObjectAt(runtime, "player", {0.0f, 0.0f});
  player.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
  auto& playerBox = player.AddComponent<BoxCollider2D>();
  ContactLog& playerLog = player.AddComponent<ContactLog>();
  runtime.Physics().Step();

  // Disabling keeps the collider alive, so the next step can report the end of the contact to both
  // sides.
  zoneTrigger.SetEnabled(false);
  runtime.Physics().Step();
  EXPECT_THAT(playerLog.entries, ElementsAre(TriggerBegin(zoneTrigger), TriggerEnd(zoneTrigger)));
  EXPECT_THAT(zoneLog.entries, ElementsAre(TriggerBegin(playerBox), TriggerEnd(playerBox)));
  // Queries skip a disabled collider as well: the zone covers this circle but must not be listed.
  EXPECT_THAT(runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 0.5f), ElementsAre(&playerBox));

  zoneTrigger.SetEnabled(true);
  runtime.Physics().Step();
  EXPECT_EQ(playerLog.entries.back(), TriggerBegin(zoneTrigger));
  // Begin, end, begin: enabling opens one new contact and does not repeat the earlier entries.
  EXPECT_EQ(playerLog.entries.size(), 3u);
}

TEST(Collider2D, SwitchingToTriggerLetsABodyFallThrough) {
  Runtime runtime;
  BoxCollider2D& ground = AddGround(runtime);
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 0.5f});
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>();
  StepTimes(runtime, 20);
  ASSERT_NEAR(PositionOf(box).y, 0.51f, 0.015f);

  ground.SetTrigger(true);
  // 30 steps are 0.6 s, in which a free fall covers about 1.8 m, from 0.51 to about -1.2. A ground
  // that still held the box would leave it at 0.51.
  StepTimes(runtime, 30);
  EXPECT_LT(PositionOf(box).y, -1.0f);
}

// --- friction against walls ------------------------------------------------------------------

struct WallCase {
  const char* name;
  float boxFriction;
  float wallFriction;
  /// Push into the wall, N, on a 1 kg box.
  float push;
  // Friction holds the box if push times friction exceeds its weight of 9.81 N: 30 * 1 is enough
  // for GrippyBox. With a box friction of 0 it must slide however hard the push or rough the wall.
  bool slides;
};
void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }


class Collider2DWall : public ::testing::TestWithParam<WallCase> {};

TEST_P(Collider2DWall, BoxPushedIntoAWallSlidesUnlessFrictionHoldsIt) {
  const WallCase c = GetParam();
  Runtime runtime;
  // The wall's left face is at x = 1. The box starts with its right side at 0.99, a centimetre
  // away, and comes to rest at x = 0.5. The wall reaches down to y = -20, so a sliding box never
  // runs past its end.
  GameObject& wall = ObjectAt(runtime, "wall", {1.5f, 0.0f});
  wall.AddComponent<BoxCollider2D>(Vector2{1.0f, 40.0f}).SetFriction(c.wallFriction);
  GameObject& box = ObjectAt(runtime, "box", {0.49f, 10.0f});
  auto& body = box.AddComponent<Rigidbody2D>();
  // Keeps friction on one side from turning the box, which would change how it touches the wall.
  body.SetFixedRotation(true);
  box.AddComponent<BoxCollider2D>().SetFriction(c.boxFriction);

  for (int i = 0; i < 50; ++i) {  // one second
    body.AddForce({c.push, 0.0f});
    runtime.Physics().Step();
  }

  const float drop = 10.0f - PositionOf(box).y;
  if (c.slides) {
    // A free fall of one second covers 4.9 m. The margin of 0.3 m allows for the simulation moving
    // in steps, but not for noticeable friction.
    EXPECT_NEAR(drop, 0.5f * 9.81f, 0.3f) << "the wall must not hold a frictionless box";
  } else {
    EXPECT_LT(drop, 0.1f);
  }
  EXPECT_NEAR(PositionOf(box).x, 0.5f, 0.03f) << "the box stays against the wall";
}

INSTANTIATE_TEST_SUITE_P(Materials, Collider2DWall,
                         ::testing::Values(WallCase{"FrictionlessBox", 0.0f, 0.4f, 30.0f, true},
                                           WallCase{"FrictionlessHardPush", 0.0f, 1.0f, 200.0f, true},
                                           WallCase{"GrippyBox", 1.0f, 1.0f, 30.0f, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Collider2D, FrictionChangedMidContactTakesEffect) {
  Runtime runtime;
  GameObject& wall = ObjectAt(runtime, "wall", {1.5f, 0.0f});
  wall.AddComponent<BoxCollider2D>(Vector2{1.0f, 40.0f}).SetFriction(1.0f);
  GameObject& box = ObjectAt(runtime, "box", {0.49f, 10.0f});
  auto& body = box.AddComponent<Rigidbody2D>();
  body.SetFixedRotation(true);
  auto& collider = box.AddComponent<BoxCollider2D>();
  collider.SetFriction(1.0f);
  // Presses the box against the wall before each step, so the contact lasts from one call to the
  // next and the friction change falls in the middle of it.
  auto push = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      body.AddForce({30.0f, 0.0f});
      runtime.Physics().Step();
    }
  };
  push(25);
  const float held = PositionOf(box).y;
  // Shows that the box was really held first; otherwise the drop below would prove nothing about
  // the change.
  ASSERT_GT(held, 9.9f);

  // The contact already exists, so the new value has to reach it and not only contacts that begin
  // later.
  collider.SetFriction(0.0f);
  push(25);
  // 25 steps are 0.5 s, a free fall of about 1.2 m, so a drop of 0.5 m leaves a wide margin.
  EXPECT_LT(PositionOf(box).y, held - 0.5f);
}

}  // namespace
}  // namespace tandem::platform
