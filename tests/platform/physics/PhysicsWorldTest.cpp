/*
 * Checks the physics world from the outside: by the contact calls objects log, by what circle
 * queries return and by where bodies end up. Each test builds its own Runtime, places objects,
 * steps, changes something and reads the result, so no scene carries over from one test to the
 * next. Many tests query once before the change, which fixes the starting state and gives the
 * world something to remember, and again straight after it with no step between, since a query
 * must follow the transforms and settings of that moment. The last part runs one scene twice and
 * compares the results bit by bit.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace platform::testing;

/// A weightless dynamic player and a static trigger zone at the origin, both logging.
struct ZoneScene {
  // Members are initialised in the order they are declared, so the runtime must come first and
  // each object before the components added to it.
  Runtime runtime;
  // The 1 x 1 player spans x from -5.5 to -4.5 and the 2 x 2 zone from -1 to 1, so nothing touches
  // until a test moves one of them.
  GameObject& player = ObjectAt(runtime, "player", {-5.0f, 0.0f});
  Rigidbody2D& body = player.AddComponent<Rigidbody2D>();
  BoxCollider2D& playerCollider = player.AddComponent<BoxCollider2D>();
  ContactLog& playerLog = player.AddComponent<ContactLog>();
  GameObject& zone = ObjectAt(runtime, "zone", {0.0f, 0.0f});
  BoxCollider2D& zoneCollider = zone.AddComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();

  ZoneScene() {
    // Without gravity the player stays where a test puts it, however many steps follow.
    body.SetGravityScale(0.0f);
    zoneCollider.SetTrigger(true);
  }
  void MovePlayerTo(Vector2 p) { player.transform().SetPosition(Vector3(p)); }
};

TEST(PhysicsWorld, TriggerBeginAndEndReachBothSidesWithTheOtherCollider) {
  ZoneScene s;
  s.runtime.Physics().Step();
  EXPECT_THAT(s.playerLog.entries, IsEmpty());

  // The player now spans x from 0 to 1, inside the zone's -1 to 1. The move is a plain transform
  // change, so the next step has to pick it up before it looks for contacts.
  s.MovePlayerTo({0.5f, 0.0f});
  s.runtime.Physics().Step();
  EXPECT_THAT(s.playerLog.entries, ElementsAre(TriggerBegin(s.zoneCollider)));
  EXPECT_THAT(s.zoneLog.entries, ElementsAre(TriggerBegin(s.playerCollider)));

  StepTimes(s.runtime, 5);  // staying inside reports nothing more
  // At 5 the player's left edge is at 4.5, well clear of the zone's edge at 1, so one step must
  // report the end.
  s.MovePlayerTo({5.0f, 0.0f});
  s.runtime.Physics().Step();
  EXPECT_THAT(s.playerLog.entries, ElementsAre(TriggerBegin(s.zoneCollider), TriggerEnd(s.zoneCollider)));
  EXPECT_THAT(s.zoneLog.entries, ElementsAre(TriggerBegin(s.playerCollider), TriggerEnd(s.playerCollider)));
}

TEST(PhysicsWorld, CollisionBeginReachesBothSidesOnce) {
  Runtime runtime;
  BoxCollider2D& ground = AddGround(runtime);
  ContactLog& groundLog = ground.gameObject().AddComponent<ContactLog>();
  // The bottom of the box starts at 0.5, half a metre above the ground, so the contact begins
  // during the run and not at its first step.
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 1.0f});
  box.AddComponent<Rigidbody2D>();
  BoxCollider2D& boxCollider = box.AddComponent<BoxCollider2D>();
  ContactLog& boxLog = box.AddComponent<ContactLog>();

  StepTimes(runtime, 100);  // falls, lands, rests

  // One entry in the whole log means that neither the landing nor the long rest after it reported
  // the contact again, and that no trigger call came for a solid collider.
  EXPECT_THAT(boxLog.entries, ElementsAre(CollisionBegin(ground)));
  EXPECT_THAT(groundLog.entries, ElementsAre(CollisionBegin(boxCollider)));
}

TEST(PhysicsWorld, DeliversOnlyToActiveEnabledComponentsOfTheCollidersOwnObject) {
  ZoneScene s;
  // The player's body object has the log; give it a child sensor with its own logs.
  GameObject& feet = ObjectAt(s.runtime, "feet", {0.0f, 0.0f}, &s.player);
  // ObjectAt placed the feet at the world origin while the player stands at -5, which left them
  // five metres off. Zeroing the local position makes them ride at the player's centre, so moving
  // the player brings them into the zone.
  feet.transform().SetLocalPosition({0.0f, 0.0f});
  BoxCollider2D& feetCollider = feet.AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
  feetCollider.SetTrigger(true);
  ContactLog& feetLog = feet.AddComponent<ContactLog>();
  ContactLog& disabledFeetLog = feet.AddComponent<ContactLog>();
  disabledFeetLog.SetEnabled(false);
  // With the player's own collider off, the feet are the one shape on this body that can touch the
  // zone.
  s.playerCollider.SetEnabled(false);

  s.MovePlayerTo({0.0f, 0.0f});
  s.runtime.Physics().Step();

  EXPECT_THAT(feetLog.entries, ElementsAre(TriggerBegin(s.zoneCollider)));
  EXPECT_THAT(disabledFeetLog.entries, IsEmpty());
  // The feet have no body of their own and move with the player's, yet the call goes to the
  // collider's object and not up to the object that holds the body.
  EXPECT_THAT(s.playerLog.entries, IsEmpty());
  EXPECT_THAT(s.zoneLog.entries, ElementsAre(TriggerBegin(feetCollider)));
}

// The ways a touching player can leave the simulation without moving away: through its collider,
// its object, an object above it, or its body in two ways.
enum class TakeOut { ColliderDisabled, ObjectInactive, ParentInactive, BodyUnsimulated, BodyDisabled };

struct TakeOutCase {
  const char* name;
  TakeOut how;
  /// Whether the player's own log still hears about it.
  bool playerHears;
};
void PrintTo(const TakeOutCase& c, std::ostream* out) { *out << c.name; }


class PhysicsWorldTakeOut : public ::testing::TestWithParam<TakeOutCase> {};

TEST_P(PhysicsWorldTakeOut, EndsTheContactForTheSideStillActiveAndBeginsAgainOnReturn) {
  ZoneScene s;
  // Gives the player a parent, so that the ParentInactive case has something above it to switch
  // off. The player is moved into the zone after the reparenting, by world position.
  GameObject& room = ObjectAt(s.runtime, "room", {0.0f, 0.0f});
  s.player.SetParent(&room);
  s.MovePlayerTo({0.0f, 0.0f});
  s.runtime.Physics().Step();
  ASSERT_THAT(s.zoneLog.entries, ElementsAre(TriggerBegin(s.playerCollider)));

  // Takes the player out with false and puts it back with true, by whichever way the case names,
  // so the same steps serve each case in both directions.
  auto set = [&](bool in) {
    switch (GetParam().how) {
      case TakeOut::ColliderDisabled:
        s.playerCollider.SetEnabled(in);
        break;
      case TakeOut::ObjectInactive:
        s.player.SetActive(in);
        break;
      case TakeOut::ParentInactive:
        room.SetActive(in);
        break;
      case TakeOut::BodyUnsimulated:
        s.body.SetSimulated(in);
        break;
      case TakeOut::BodyDisabled:
        s.body.SetEnabled(in);
        break;
    }
  };
  set(false);
  // At 3 m/s, ten steps of 0.02 s would carry a simulated body 0.6 m, so a player still exactly at
  // the origin afterwards shows that its body took no part.
  s.body.SetVelocity({3.0f, 0.0f});
  StepTimes(s.runtime, 10);
  EXPECT_THAT(s.zoneLog.entries, ElementsAre(TriggerBegin(s.playerCollider), TriggerEnd(s.playerCollider)));
  if (GetParam().playerHears) {
    // The player's log is owed the end as long as its object is active. When the object or its
    // parent is switched off, the log is inactive too and keeps just the begin.
    EXPECT_THAT(s.playerLog.entries, ElementsAre(TriggerBegin(s.zoneCollider), TriggerEnd(s.zoneCollider)));
  } else {
    EXPECT_THAT(s.playerLog.entries, ElementsAre(TriggerBegin(s.zoneCollider)));
  }
  // Disabling the collider leaves the body simulated, so in that case the velocity does move the
  // player and its position is not checked.
  if (GetParam().how != TakeOut::ColliderDisabled) {
    EXPECT_EQ(PositionOf(s.player), (Vector2{0.0f, 0.0f})) << "a body taken out must not move";
  }

  // Clears the speed before the return, so the body comes back at rest. At 0.2 the player still
  // overlaps the zone, which makes a new begin due in the very next step.
  s.body.SetVelocity({0.0f, 0.0f});
  s.MovePlayerTo({0.2f, 0.0f});
  set(true);
  s.runtime.Physics().Step();
  // Begin, end, begin: a count of three shows that the return was reported once and that the time
  // spent outside added nothing.
  EXPECT_EQ(s.zoneLog.entries.size(), 3u);
  EXPECT_EQ(s.zoneLog.entries.back(), TriggerBegin(s.playerCollider));
}

// The flag is false for the two cases that make the player's object inactive, by itself or through
// its parent, and true where just a collider or a body is switched off.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsWorldTakeOut,
    ::testing::Values(TakeOutCase{"ColliderDisabled", TakeOut::ColliderDisabled, true},
                      TakeOutCase{"ObjectInactive", TakeOut::ObjectInactive, false},
                      TakeOutCase{"ParentInactive", TakeOut::ParentInactive, false},
                      TakeOutCase{"BodyUnsimulated", TakeOut::BodyUnsimulated, true},
                      TakeOutCase{"BodyDisabled", TakeOut::BodyDisabled, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PhysicsWorld, StaticTriggerMovedOntoARestingBodyStillMeetsIt) {
  Runtime runtime;
  AddGround(runtime);
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 0.5f});
  box.AddComponent<Rigidbody2D>();
  BoxCollider2D& boxCollider = box.AddComponent<BoxCollider2D>();
  GameObject& zone = ObjectAt(runtime, "zone", {10.0f, 0.5f});
  zone.AddComponent<BoxCollider2D>().SetTrigger(true);
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();
  StepTimes(runtime, 150);  // long enough for a body to fall asleep, were sleeping allowed

  // The box has not moved and the zone has no body, so the contact can come from nothing but the
  // world noticing the new transform of a static collider. The zone now also touches the ground,
  // but two static colliders make no contact, so the box is the single entry.
  zone.transform().SetPosition({0.0f, 0.5f, 0.0f});
  runtime.Physics().Step();

  EXPECT_THAT(zoneLog.entries, ElementsAre(TriggerBegin(boxCollider)));
}

TEST(PhysicsWorld, NoContactUnlessOneBodyIsDynamic) {
  ZoneScene s;
  s.body.SetType(BodyType::Kinematic);
  // The kinematic player sits in the middle of the static zone for three steps. The shapes overlap
  // fully, so an empty log is due to the body types and not to distance.
  s.MovePlayerTo({0.0f, 0.0f});
  StepTimes(s.runtime, 3);
  EXPECT_THAT(s.zoneLog.entries, IsEmpty());
}

// --- layers ------------------------------------------------------------------------------

struct LayerCase {
  int boxLayer;
  int groundLayer;
  bool collide;
};
void PrintTo(const LayerCase& c, std::ostream* out) {
  *out << c.boxLayer << " on " << c.groundLayer << (c.collide ? " collide" : " pass");
}


class PhysicsWorldLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(PhysicsWorldLayers, MatrixDecidesWhetherABoxLandsOrFallsThrough) {
  const LayerCase c = GetParam();
  Runtime runtime;
  BoxCollider2D& ground = AddGround(runtime);
  ground.gameObject().SetLayer(c.groundLayer);
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 1.0f});
  box.SetLayer(c.boxLayer);
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>();
  runtime.Physics().SetLayersCollide(c.boxLayer, c.groundLayer, c.collide);
  // Read with the layers swapped from the order they were set in: a pair has one answer, whichever
  // layer is named first.
  EXPECT_EQ(runtime.Physics().LayersCollide(c.groundLayer, c.boxLayer), c.collide);

  StepTimes(runtime, 60);

  if (c.collide) {
    // The ground's top is at 0 and the box is 1 high, so its centre comes to rest at 0.5.
    EXPECT_NEAR(PositionOf(box).y, 0.5f, 0.05f);
  } else {
    // Sixty steps are 1.2 s, in which a free fall covers about 7 m. From y = 1 that ends near -6,
    // so -2 leaves a wide margin.
    EXPECT_LT(PositionOf(box).y, -2.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsWorldLayers,
                         ::testing::Values(LayerCase{0, 0, true}, LayerCase{0, 0, false}, LayerCase{3, 7, false},
                                           LayerCase{20, 25, false}, LayerCase{20, 25, true},
                                           LayerCase{31, 16, false}, LayerCase{15, 31, true}),
                         [](const auto& testCase) {
                           // Test names may not contain spaces, so the printed form is reused with
                           // them taken out: "3 on 7 pass" becomes "3on7pass".
                           std::ostringstream name;
                           PrintTo(testCase.param, &name);
                           std::string text = name.str();
                           std::erase(text, ' ');
                           return text;
                         });

TEST(PhysicsWorld, ChangingTheMatrixMidRunLetsARestingBoxDrop) {
  Runtime runtime;
  AddGround(runtime).gameObject().SetLayer(18);
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 0.5f});
  box.SetLayer(2);
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>();
  StepTimes(runtime, 30);
  // Makes sure the box really rests on the ground first; otherwise a box that had been falling all
  // along would pass the check at the end.
  ASSERT_NEAR(PositionOf(box).y, 0.5f, 0.05f);

  // The pair is already in contact here. Barring new contacts would not be enough: the existing
  // one has to go too, or the box would stay up.
  runtime.Physics().SetLayersCollide(2, 18, false);
  StepTimes(runtime, 30);
  // Thirty steps are 0.6 s, a fall of about 1.8 m: from 0.5 to roughly -1.3.
  EXPECT_LT(PositionOf(box).y, -1.0f);
}

// --- overlap queries -----------------------------------------------------------------------

enum class Body { None, Dynamic, Kinematic };

// The defaults describe a collider that is found: an enabled 1 x 1 box on layer 5 with no body,
// half a metre from the query's centre. A case spells out just what differs from that.
struct OverlapCase {
  const char* name;
  int layer = 5;
  bool trigger = false;
  bool enabled = true;
  bool active = true;
  Body body = Body::None;
  /// Where the object is at the last step, and where game code puts it before the query.
  Vector2 steppedAt{0.5f, 0.0f};
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

  Vector2 queriedAt{0.5f, 0.0f};
  /// Flips the collider's enabled state between the last step and the query.
  bool toggledAfterStep = false;
  bool found = true;
};

class PhysicsWorldOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsWorldOverlap, FindsWhatOverlapsNow) {
  const OverlapCase c = GetParam();
  Runtime runtime;
  GameObject& object = ObjectAt(runtime, "thing", c.steppedAt);
  object.SetLayer(c.layer);
  if (c.body != Body::None) {
    auto& rb = object.AddComponent<Rigidbody2D>(c.body == Body::Dynamic ? BodyType::Dynamic : BodyType::Kinematic);
    // Keeps a dynamic body at its starting point through the two steps, so the later move alone
    // decides where it is.
    rb.SetGravityScale(0.0f);
  }
  BoxCollider2D& collider = object.AddComponent<BoxCollider2D>();
  collider.SetTrigger(c.trigger);
  collider.SetEnabled(c.enabled);
  object.SetActive(c.active);
  StepTimes(runtime, 2);
  // Moved after the last step on purpose: the query has to read the new transform itself, as no
  // step follows to bring the world up to date.
  object.transform().SetPosition(Vector3(c.queriedAt));
  if (c.toggledAfterStep) collider.SetEnabled(!c.enabled);

  // The mask holds layer 5, which most cases use, and 31, and leaves out 3. With radius 1, the box
  // at 1.6 in OutOfReach has its near edge at 1.1 and is missed.
  const std::vector<Collider2D*> found =
      runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f, LayerMask::Of({2, 5, 31}));

  if (c.found) {
    EXPECT_THAT(found, ElementsAre(&collider));
  } else {
    EXPECT_THAT(found, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorldOverlap,
    ::testing::Values(OverlapCase{.name = "LayerInMask"},
                      OverlapCase{.name = "LayerOutOfMask", .layer = 3, .found = false},
                      OverlapCase{.name = "TopLayerInMask", .layer = 31},
                      OverlapCase{.name = "Trigger", .trigger = true},
                      OverlapCase{.name = "Disabled", .enabled = false, .found = false},
                      OverlapCase{.name = "Inactive", .active = false, .found = false},
                      OverlapCase{.name = "DisabledAfterStep", .toggledAfterStep = true, .found = false},
                      OverlapCase{.name = "EnabledAfterStep", .enabled = false, .toggledAfterStep = true},
                      OverlapCase{.name = "OwnColliderAtCentre", .steppedAt = {0, 0}, .queriedAt = {0, 0}},
                      OverlapCase{.name = "OutOfReach", .steppedAt = {1.6f, 0}, .queriedAt = {1.6f, 0}, .found = false},
                      OverlapCase{.name = "StaticMovedIn", .steppedAt = {5, 0}},
                      OverlapCase{.name = "StaticMovedOut", .queriedAt = {5, 0}, .found = false},
                      OverlapCase{.name = "DynamicMovedIn", .body = Body::Dynamic, .steppedAt = {5, 0}},
                      OverlapCase{.name = "KinematicMovedIn", .body = Body::Kinematic, .steppedAt = {5, 0}},
                      OverlapCase{.name = "KinematicMovedOut", .body = Body::Kinematic, .queriedAt = {5, 0},
                                  .found = false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PhysicsWorld, OverlapListsCollidersInCreationOrder) {
  Runtime runtime;
  std::vector<Collider2D*> made;
  for (int i = 0; i < 6; ++i) {
    // Alternate sides and spread outwards, so that no spatial order matches creation order.
    const float x = (i % 2 == 0 ? 0.4f : -0.4f) * static_cast<float>(i / 2 + 1) / 3.0f;
    // The circles land at about 0.13, -0.13, 0.27, -0.27, 0.4 and -0.4, each well inside the
    // query's radius of 1.
    GameObject& o = ObjectAt(runtime, "circle", {x, 0.0f});
    made.push_back(&o.AddComponent<CircleCollider2D>(0.2f));
  }
  runtime.Physics().Step();
  // Compares the whole list, order included. Game code that takes the first hit then gets the same
  // one from run to run.
  EXPECT_EQ(runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f), made);
}

// The world only re-reads objects whose stamp changed since the last sync; a change that
// forgot to stamp would leave the simulation on the old scene. Each case changes something
// at or above a collider between two queries, and the second query must see it.
struct ChangeCase {
  const char* name;
  /// Whether the collider overlaps the query circle before the change.
  bool foundBefore;
  // A plain function pointer, so the lambdas below can capture nothing. Each gets the whole chain
  // of objects and names just the ones it changes.
  void (*change)(GameObject& root, GameObject& holder, GameObject& part, BoxCollider2D& collider);
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class PhysicsWorldChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PhysicsWorldChange, ReachesTheNextQueryAndStep) {
  const ChangeCase c = GetParam();
  Runtime runtime;
  // root > holder > part, the part carrying a 1 x 1 box; the query circle is at the origin.
  GameObject& root = ObjectAt(runtime, "root", {0.0f, 0.0f});
  // At 0.5 the box spans 0 to 1 and meets the circle of radius 1; at 1.7 it starts at 1.2 and
  // misses it. The part is given no position of its own and stands where the holder is.
  GameObject& holder = ObjectAt(runtime, "holder", {c.foundBefore ? 0.5f : 1.7f, 0.0f}, &root);
  GameObject& part = runtime.CreateGameObject("part", &holder);
  BoxCollider2D& collider = part.AddComponent<BoxCollider2D>();
  part.SetLayer(5);
  StepTimes(runtime, 2);
  const auto query = [&runtime] { return runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f, LayerMask::Of({5})); };
  // Checks the starting state and also makes the world sync and answer once, so the query after
  // the change cannot pass merely by being the first.
  ASSERT_EQ(query().size(), c.foundBefore ? 1U : 0U);

  c.change(root, holder, part, collider);

  EXPECT_EQ(query().size(), c.foundBefore ? 0U : 1U) << "query right after the change";
  StepTimes(runtime, 1);
  EXPECT_EQ(query().size(), c.foundBefore ? 0U : 1U) << "query after a step";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsWorldChange,
    ::testing::Values(
        ChangeCase{"RootMovedAway", true,
                   [](GameObject& root, GameObject&, GameObject&, BoxCollider2D&) {
                     root.transform().SetPosition({6.0f, 0.0f, 0.0f});
                   }},
        ChangeCase{"HolderScaledIntoReach", false,
                   [](GameObject&, GameObject& holder, GameObject&, BoxCollider2D&) {
                     // Three times as wide, the box reaches 1.5 to each side of 1.7, so its near
                     // edge comes to 0.2.
                     holder.transform().SetLocalScale({3.0f, 1.0f, 1.0f});
                   }},
        ChangeCase{"RootTurnedIntoReach", false,
                   [](GameObject& root, GameObject&, GameObject&, BoxCollider2D&) {
                     // The quarter turn carries the holder from (1.7, 0) to (0, 1.7), and lowering
                     // the root by 1.7 then brings it to the origin. Both changes are made on the
                     // root, two levels above the collider.
                     root.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
                     root.transform().SetPosition({0.0f, -1.7f, 0.0f});
                   }},
        ChangeCase{"RootDeactivated", true,
                   [](GameObject& root, GameObject&, GameObject&, BoxCollider2D&) { root.SetActive(false); }},
        ChangeCase{"ReparentedUnderAnInactiveObject", true,
                   [](GameObject& root, GameObject&, GameObject& part, BoxCollider2D&) {
                     GameObject& hidden = root.runtime().CreateGameObject("hidden");
                     hidden.SetActive(false);
                     part.SetParent(&hidden);
                   }},
        ChangeCase{"ColliderGrown", false,
                   [](GameObject&, GameObject&, GameObject&, BoxCollider2D& collider) {
                     // The half width grows from 0.5 to 1, which moves the near edge from 1.2 to
                     // 0.7, inside the circle.
                     collider.SetSize({2.0f, 1.0f});
                   }},
        ChangeCase{"ColliderOffsetAway", true,
                   [](GameObject&, GameObject&, GameObject&, BoxCollider2D& collider) {
                     collider.SetOffset({5.0f, 0.0f});
                   }},
        ChangeCase{"LayerLeftTheMask", true,
                   [](GameObject&, GameObject&, GameObject& part, BoxCollider2D&) { part.SetLayer(3); }},
        ChangeCase{"ColliderDisabled", true,
                   [](GameObject&, GameObject&, GameObject&, BoxCollider2D& collider) {
                     collider.SetEnabled(false);
                   }},
        ChangeCase{"KinematicBodyAddedAboveAndMovedIn", false,
                   [](GameObject&, GameObject& holder, GameObject&, BoxCollider2D&) {
                     // The collider was on a static body of its own until now. It has to pass to
                     // the new body above it and follow that body's move, both within one query.
                     holder.AddComponent<Rigidbody2D>(BodyType::Kinematic);
                     holder.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
                   }},
        ChangeCase{"BodyAboveTakenOutOfTheSimulation", true,
                   [](GameObject& root, GameObject&, GameObject&, BoxCollider2D&) {
                     auto& body = root.AddComponent<Rigidbody2D>(BodyType::Kinematic);
                     (void)root.runtime().Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f);  // syncs it in first
                     body.SetSimulated(false);
                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Queries keep each collider's pose and box until a stamp or a new fixture. A body taken
// away rebuilds its colliders' fixtures on their own static bodies with no new stamp on
// them, often at the same address: a pose kept from the old body would put the box there.
TEST(PhysicsWorld, QueryAfterTheBodyAboveIsRemovedTestsTheColliderWhereItIs) {
  Runtime runtime;
  GameObject& root = ObjectAt(runtime, "root", {0.0f, 0.0f});
  auto& body = root.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  GameObject& part = ObjectAt(runtime, "part", {1.7f, 0.0f}, &root);
  part.AddComponent<BoxCollider2D>();
  // The box at 1.7 begins at 1.2, out of reach of this circle. If it were tested with the root's
  // old pose and without its own offset, it would sit at the origin and be found here.
  const auto near = [&runtime] { return runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 1.0f).size(); };
  const auto at = [&runtime] { return runtime.Physics().OverlapCircleAll({1.7f, 0.0f}, 0.2f).size(); };
  StepTimes(runtime, 2);
  ASSERT_EQ(near(), 0U);
  ASSERT_EQ(at(), 1U);

  runtime.Destroy(body);
  runtime.Frame(Seconds{0.02});  // frees the body; the box moves to a static body of its own

  EXPECT_EQ(near(), 0U);
  EXPECT_EQ(at(), 1U);
}

// The step's write-back leaves the colliders of the bodies it moved as synced; what rides
// on a moved body with a body of its own still needs its sync.
TEST(PhysicsWorld, WhatRidesOnAFallingBodyIsFoundWhereItWasCarried) {
  Runtime runtime;
  GameObject& faller = ObjectAt(runtime, "faller", {0.0f, 10.0f});
  faller.AddComponent<Rigidbody2D>(BodyType::Dynamic);
  faller.AddComponent<BoxCollider2D>();
  // A child of the faller with its own kinematic body, three metres to the side. The fall moves it
  // through its parent's transform, not through its own body.
  GameObject& rider = ObjectAt(runtime, "rider", {3.0f, 10.0f}, &faller);
  rider.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  rider.AddComponent<BoxCollider2D>();
  StepTimes(runtime, 25);  // half a second of falling: about 1.2 m

  const Vector2 fallerAt = PositionOf(faller);
  const Vector2 riderAt = PositionOf(rider);
  ASSERT_LT(fallerAt.y, 9.5f);
  // The rider started at the faller's height and must have been carried down by exactly as much,
  // or the queries below would be asked at the wrong place.
  ASSERT_FLOAT_EQ(riderAt.y, fallerAt.y);
  for (const auto& [centre, expected] : {std::pair{fallerAt, &faller}, std::pair{riderAt, &rider}}) {
    const auto found = runtime.Physics().OverlapCircleAll(centre, 0.1f);
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(&found.front()->gameObject(), expected);
  }
  EXPECT_TRUE(runtime.Physics().OverlapCircleAll({3.0f, 10.0f}, 0.1f).empty()) << "nothing left where it started";
}

// Queries keep what the broadphase held round the spots they asked about, until something
// queries can see is made, removed or moved there. A change the keeping missed would
// leave a character standing on ground that is gone, or falling through ground that came.
TEST(PhysicsWorld, AQueryAtASpotAskedBeforeSeesEveryChangeThere) {
  constexpr Vector2 kAway{5.0f, 0.0f};
  constexpr Vector2 kOnTheSpot{0.1f, 0.0f};
  // One change made between two identical queries, with the number of colliders the second must
  // return.
  struct Case {
    std::string name;
    /// Where the box starts; a dynamic body waits above the spot, at (0, 3).
    Vector2 boxAt;
    std::function<void(Runtime&, GameObject& box)> change;
    std::size_t foundAfter;
  };
  const std::vector<Case> cases{
      {"a static box moved onto the spot", kAway, [](Runtime&, GameObject& box) { box.transform().SetPosition({0.2f, 0.0f, 0.0f}); }, 1},
      {"a box added on the spot", kAway,
       [](Runtime& runtime, GameObject&) { ObjectAt(runtime, "new", {0.0f, 0.0f}).AddComponent<BoxCollider2D>(); }, 1},
      {"a body falling onto the spot", kAway, [](Runtime& runtime, GameObject&) { StepTimes(runtime, 40); }, 1},
      {"a moving platform on the spot stopped for good", kAway,
       [](Runtime& runtime, GameObject&) {
         GameObject& platform = ObjectAt(runtime, "platform", {0.0f, 0.0f});
         auto& body = platform.AddComponent<Rigidbody2D>(BodyType::Kinematic);
         platform.AddComponent<BoxCollider2D>();
         runtime.Physics().Step();
         (void)runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 0.3f);
         // The platform was found as a kinematic body just before this. Turning it static changes
         // how the world holds it while its transform stays put, and the same query must still
         // find it.
         body.SetType(BodyType::Static);
       },
       1},
      {"a body falling onto the spot, asked every step", kAway,
       [](Runtime& runtime, GameObject&) {
         // Forty steps are 0.8 s, a fall of about 3.2 m, so the faller ends near y = -0.2, where
         // its radius of 0.25 overlaps the query circle. Asking at each step renews the remembered
         // answer while the body approaches, unlike the case above that asks just before and
         // after.
         for (int i = 0; i < 40; ++i) {
           runtime.Physics().Step();
           (void)runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 0.3f);
         }
       },
       1},
      // And the other way: what was found there goes.
      {"the box moved away", kOnTheSpot, [](Runtime&, GameObject& box) { box.transform().SetPosition({5.0f, 0.0f, 0.0f}); }, 0},
      {"the box destroyed", kOnTheSpot,
       [](Runtime& runtime, GameObject& box) {
         runtime.Destroy(box);
         runtime.Frame(Seconds{0.02});
       },
       0},
      {"the box switched off", kOnTheSpot, [](Runtime&, GameObject& box) { box.SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime runtime;
    GameObject& box = ObjectAt(runtime, "box", c.boxAt);
    box.AddComponent<BoxCollider2D>();
    GameObject& faller = ObjectAt(runtime, "faller", {0.0f, 3.0f});
    faller.AddComponent<Rigidbody2D>(BodyType::Dynamic);
    faller.AddComponent<CircleCollider2D>(0.25f);
    // The first query at the spot, which the world may remember. The faller at y = 3 is far out of
    // its reach, so any hit is the box.
    ASSERT_EQ(runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 0.3f).size(), c.boxAt == kOnTheSpot ? 1U : 0U);
    c.change(runtime, box);
    EXPECT_EQ(runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 0.3f).size(), c.foundAfter);
  }
}

// Queries find kinematic platforms where their transforms are, through a tree of their
// own that follows each move. A move the tree missed, or a box it widened the wrong way,
// would let a character stand on a platform that has gone, or fall through one that came.
TEST(PhysicsWorld, EveryMovingPlatformIsFoundWhereItsTransformIsNow) {
  Runtime runtime;
  constexpr int kPlatforms = 40;
  std::vector<GameObject*> platforms;
  // The expected position of each platform, kept apart from the transforms so that the queries are
  // checked against a value the world never touches.
  std::vector<Vector2> at;
  const auto make = [&](int i) {
    // Platforms stand 3 apart and move in y alone. A point 1.5 to the right of one is therefore
    // midway to the next, at least 0.79 from the corner of even a turned box.
    GameObject& o = ObjectAt(runtime, "platform", {3.0f * static_cast<float>(i), 0.0f});
    o.AddComponent<Rigidbody2D>(BodyType::Kinematic).SetGravityScale(0.0f);
    o.AddComponent<BoxCollider2D>();
    return &o;
  };
  for (int i = 0; i < kPlatforms; ++i) {
    platforms.push_back(make(i));
    at.emplace_back(3.0f * static_cast<float>(i), 0.0f);
  }
  for (int step = 0; step < 60; ++step) {
    for (int i = 0; i < kPlatforms; ++i) {
      // Each its own way: creeping on, shuttling, jumping about, turning, standing still.
      const auto s = static_cast<float>(step);
      Vector2 next = at[static_cast<std::size_t>(i)];
      switch (i % 5) {
        case 0: next.y += 0.05f; break;
        // Up from 0 to 0.9 in steps 0 to 9, then down from 1.0 to 0.1 in steps 10 to 19. Step 20
        // starts at 2.0, so this kind makes a long jump now and then as well.
        case 1: next.y = (step / 10) % 2 == 0 ? 0.1f * s : 1.0f - 0.1f * (s - 10.0f); break;
        // Flips between 1.3 and 0 at each seventh step and stays put in between, so a box widened
        // for the last move must not hide the next jump.
        case 2: next.y = step % 7 == 0 ? -next.y + 1.3f : next.y; break;
        case 3: platforms[static_cast<std::size_t>(i)]->transform().SetEulerAngles({0.0f, 0.0f, 9.0f * s}); break;
        default: break;
      }
      at[static_cast<std::size_t>(i)] = next;
      platforms[static_cast<std::size_t>(i)]->transform().SetPosition(Vector3(next));
    }
    if (step == 30) {
      // Records of destroyed platforms are reused by new ones.
      for (int i = 0; i < kPlatforms; i += 4) runtime.Destroy(*platforms[static_cast<std::size_t>(i)]);
      // Destroyed objects are freed in a frame, not at the Destroy call, so this has to run before
      // new platforms can take over their records.
      runtime.Frame(Seconds{0.0});
      for (int i = 0; i < kPlatforms; i += 4) {
        // A new platform starts at y = 0, so it is moved to the place its predecessor had reached,
        // which is where the checks below look.
        platforms[static_cast<std::size_t>(i)] = make(i);
        platforms[static_cast<std::size_t>(i)]->transform().SetPosition(Vector3(at[static_cast<std::size_t>(i)]));
      }
    }
    // For one step this platform is no longer kinematic and has to leave the platforms' tree, then
    // come back into it. Its gravity scale of 0 keeps it from dropping meanwhile.
    if (step == 40) platforms[7]->GetComponent<Rigidbody2D>()->SetType(BodyType::Dynamic);
    if (step == 41) platforms[7]->GetComponent<Rigidbody2D>()->SetType(BodyType::Kinematic);
    for (int i = 0; i < kPlatforms; ++i) {
      SCOPED_TRACE("platform " + std::to_string(i) + " at step " + std::to_string(step));
      const Vector2 p = at[static_cast<std::size_t>(i)];
      const auto found = runtime.Physics().OverlapCircleAll(p, 0.2f);
      // The queries run before this round's step, so they must follow the transforms just set. The
      // count has to be checked first, as front() needs a list that is not empty.
      ASSERT_EQ(found.size(), 1U);
      EXPECT_EQ(&found.front()->gameObject(), platforms[static_cast<std::size_t>(i)]);
      // Nothing stands midway between two platforms, so a hit here would mean that a box was
      // tested somewhere its transform is not.
      EXPECT_TRUE(runtime.Physics().OverlapCircleAll(p + Vector2{1.5f, 0.0f}, 0.2f).empty());
    }
    runtime.Physics().Step();
  }
}

// A kinematic body, or a static one game code moves, takes part in the simulation only
// while a dynamic body is near; out of it, it must still arrive in time to carry, push or
// meet what it reaches, and read as it would have.
TEST(PhysicsWorld, APlatformFromFarAwayStillCatchesWhatFallsOntoIt) {
  Runtime runtime;
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 4.0f});
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>();
  GameObject& platform = ObjectAt(runtime, "platform", {0.0f, -40.0f});
  auto& body = platform.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  platform.AddComponent<BoxCollider2D>(Vector2{4.0f, 1.0f});
  // Up at 1.6 m a step (80 m/s) to y = 0, then still.
  for (int step = 0; step < 60; ++step) {
    // The platform reaches y = 0 on its 25th step. By then the box has fallen about 1.3 m of the 3
    // m it has to go, so the platform is waiting when the box arrives, near the 39th step.
    const float y = std::min(0.0f, -40.0f + 1.6f * static_cast<float>(step + 1));
    platform.transform().SetPosition({0.0f, y, 0.0f});
    runtime.Physics().Step();
    if (step == 10) {
      // At this point the platform is still near y = -22, far below the box. Its velocity must
      // come from its moves all the same: 1.6 m in 0.02 s is 80 m/s.
      EXPECT_NEAR(body.Velocity().y, 80.0f, 0.01f) << "read as if in the simulation";
    }
  }
  // The platform's top is at 0.5 and half the box adds another 0.5, which puts the centre at 1.
  EXPECT_NEAR(PositionOf(box).y, 1.0f, 0.05f) << "the box rests on the platform";
  EXPECT_NEAR(PositionOf(box).x, 0.0f, 0.01f);
}

TEST(PhysicsWorld, ATriggerMovedInFromFarAwayMeetsTheBodyThereInTheNextStep) {
  ZoneScene scene;
  scene.MovePlayerTo({0.0f, 0.0f});
  scene.zone.transform().SetPosition({60.0f, 0.0f, 0.0f});
  StepTimes(scene.runtime, 3);
  for (int i = 0; i < 5; ++i) {  // moved about out there, as a charging enemy is
    scene.zone.transform().SetPosition({60.0f + static_cast<float>(i), 0.0f, 0.0f});
    StepTimes(scene.runtime, 1);
  }
  ASSERT_THAT(scene.playerLog.entries, IsEmpty());
  // The last of the five moves left the zone at 64. Being far from any dynamic body must not make
  // a query see an older place.
  EXPECT_THAT(scene.runtime.Physics().OverlapCircleAll({64.0f, 0.0f}, 0.5f), ElementsAre(&scene.zoneCollider))
      << "queries see it where it is";

  scene.zone.transform().SetPosition({0.0f, 0.0f, 0.0f});
  // A single step has to both bring the zone back into the simulation and report the contact; a
  // begin that came one step late would leave the log empty here.
  StepTimes(scene.runtime, 1);
  EXPECT_THAT(scene.playerLog.entries, ElementsAre(TriggerBegin(scene.zoneCollider)));
}

// --- determinism -------------------------------------------------------------------------

std::vector<float> RunPile() {
  Runtime runtime;
  AddGround(runtime);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 12; ++i) {
    // Three columns 0.3 apart are narrower than the bodies, so they fall on one another and
    // tumble. With the tilts and the masses from 1.0 to 2.1, the pile has many contacts whose
    // order of solving could show in the result.
    GameObject& o = ObjectAt(runtime, "box", {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i)});
    o.transform().SetLocalEulerAngles({0.0f, 0.0f, 7.0f * static_cast<float>(i)});
    o.AddComponent<Rigidbody2D>().SetMass(1.0f + 0.1f * static_cast<float>(i));
    if (i % 2 == 0) {
      o.AddComponent<BoxCollider2D>();
    } else {
      o.AddComponent<CircleCollider2D>();
    }
    boxes.push_back(&o);
  }
  StepTimes(runtime, 200);
  std::vector<float> out;
  for (const GameObject* o : boxes) {
    out.push_back(o->transform().Position().x);
    out.push_back(o->transform().Position().y);
    out.push_back(o->transform().EulerAngles().z);
  }
  return out;
}

TEST(PhysicsWorld, SameSceneGivesBitIdenticalResults) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  // Must hold before the comparison, which reads as many bytes from the second run as the first
  // one has: 36 floats, three for each of twelve bodies.
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values, so a difference in the last bit fails, and so would 0.0 against
  // -0.0, which count as equal as floats.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace tandem::platform
