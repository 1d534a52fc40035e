/*
 * Checks how Rigidbody2D and the physics step act on each other: forces, gravity and velocities
 * set on a body must show in its velocity and its object's transform after a step, and transforms
 * changed by hand must reach the simulation. The tests build objects in a fresh Runtime, advance
 * it by physics steps alone or by whole frames, and compare with values worked out from the step
 * length. Dynamic bodies write their transform while kinematic ones follow it, which is why a
 * component that moves a transform can carry a box along. The last test covers a child collider
 * whose body is destroyed.
 */
#include "platform/physics/Rigidbody2D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Clock.h"
#include "platform/physics/PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

using ::testing::ElementsAre;
using namespace platform::testing;

// Length of one physics step in seconds, narrowed to float to match the velocities and positions
// it is compared with.
constexpr float kDt = static_cast<float>(Clock::kFixedDeltaTime.Value());

TEST(Rigidbody2D, ForceChangesVelocityByForceTimesStepOverMassForOneStepOnly) {
  Runtime runtime;
  GameObject& o = ObjectAt(runtime, "o", {0.0f, 0.0f});
  auto& body = o.AddComponent<Rigidbody2D>();
  // Without gravity the velocity comes from the forces alone, so y can be checked as tightly as x.
  body.SetGravityScale(0.0f);
  body.SetMass(2.0f);
  // A large box: a mass derived from area would be 9 kg, not 2.
  o.AddComponent<BoxCollider2D>(Vector2{3.0f, 3.0f});

  body.AddForce({6.0f, 0.0f});  // before the body is first simulated
  // Forces add up until the next step: x is 6 + 4 = 10, so with a 0.02 s step and mass 2 the body
  // gains 10 * 0.02 / 2 = 0.1 m/s, and -0.04 m/s in y.
  body.AddForce({4.0f, -4.0f});
  runtime.Physics().Step();
  EXPECT_FLOAT_EQ(body.Velocity().x, 10.0f * kDt / 2.0f);
  EXPECT_FLOAT_EQ(body.Velocity().y, -4.0f * kDt / 2.0f);

  runtime.Physics().Step();
  EXPECT_FLOAT_EQ(body.Velocity().x, 10.0f * kDt / 2.0f) << "the force must not act again";

  // Clearing the velocity leaves just the new force to measure: 8 * 0.02 / 4 = 0.04 m/s, where the
  // old mass of 2 would give 0.08.
  body.SetMass(4.0f);
  body.SetVelocity({0.0f, 0.0f});
  body.AddForce({8.0f, 0.0f});
  runtime.Physics().Step();
  EXPECT_FLOAT_EQ(body.Velocity().x, 8.0f * kDt / 4.0f) << "a changed mass must reach the simulation";
}

// One free fall: the world's gravity and the factor the body applies to it. The expected
// acceleration is their product, so a scale of 0 floats and a negative one rises under downward
// gravity.
struct FallCase {
  const char* name;
  Vector2 gravity;
  float scale;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FallCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name; }


class Rigidbody2DFall : public ::testing::TestWithParam<FallCase> {};

TEST_P(Rigidbody2DFall, FreeFallFollowsGravityTimesScale) {
  const FallCase c = GetParam();
  Runtime runtime;
  runtime.Physics().SetGravity(c.gravity);
  GameObject& o = ObjectAt(runtime, "o", {1.0f, 100.0f});
  // ObjectAt is given a 2D position, so the depth is set here. A z other than 0 shows whether the
  // write-back keeps it or resets it.
  o.transform().SetLocalPosition({1.0f, 100.0f, 3.0f});
  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetGravityScale(c.scale);
  o.AddComponent<BoxCollider2D>();

  constexpr int kSteps = 50;
  StepTimes(runtime, kSteps);

  const Vector2 g = c.gravity * c.scale;
  const float t = kDt * kSteps;
  // Box2D integrates velocity first, then position (semi-implicit Euler).
  const float travel = kDt * kDt * kSteps * (kSteps + 1) / 2.0f;
  // After step k the speed is g * kDt * k, and that step moves the body by kDt times as much.
  // Summed over k = 1 to 50 with a 0.02 s step this gives 0.51 * g, where the continuous g * t * t
  // / 2 would give 0.5 * g. That difference is far above the tolerance.
  EXPECT_NEAR(body.Velocity().x, g.x * t, 1e-4f);
  EXPECT_NEAR(body.Velocity().y, g.y * t, 1e-4f);
  EXPECT_NEAR(o.transform().Position().x, 1.0f + g.x * travel, 1e-3f);
  EXPECT_NEAR(o.transform().Position().y, 100.0f + g.y * travel, 1e-3f);
  EXPECT_EQ(o.transform().Position().z, 3.0f) << "depth is the scene's, not the simulation's";
}

// The lambda turns each case's name into part of the test's name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Scales, Rigidbody2DFall,
                         ::testing::Values(FallCase{"Normal", PhysicsWorld::kDefaultGravity, 1.0f},
                                           FallCase{"Half", PhysicsWorld::kDefaultGravity, 0.5f},
                                           FallCase{"Double", PhysicsWorld::kDefaultGravity, 2.0f},
                                           FallCase{"Weightless", PhysicsWorld::kDefaultGravity, 0.0f},
                                           FallCase{"Upwards", PhysicsWorld::kDefaultGravity, -1.0f},
                                           FallCase{"SidewaysWorld", {3.0f, 0.0f}, 1.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Rigidbody2D, VelocitySetBeforeTheFirstStepTakesEffectAtOnce) {
  Runtime runtime;
  GameObject& o = ObjectAt(runtime, "o", {0.0f, 0.0f});
  auto& body = o.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);
  body.SetVelocity({5.0f, -2.0f});
  // The getter must answer with the value just set although no step has run yet.
  EXPECT_EQ(body.Velocity(), (Vector2{5.0f, -2.0f}));

  runtime.Physics().Step();
  EXPECT_NEAR(PositionOf(o).x, 5.0f * kDt, 1e-6f);
  EXPECT_NEAR(PositionOf(o).y, -2.0f * kDt, 1e-6f);

  body.SetVelocity({0.0f, 1.0f});
  runtime.Physics().Step();
  // x stays where the first step left it, and y goes from -2 * kDt up by 1 * kDt, which leaves -1
  // * kDt.
  EXPECT_NEAR(PositionOf(o).x, 5.0f * kDt, 1e-6f);
  EXPECT_NEAR(PositionOf(o).y, -1.0f * kDt, 1e-6f);
}

TEST(Rigidbody2D, AngularVelocityIsDegreesPerSecondUnlessRotationIsFixed) {
  Runtime runtime;
  GameObject& spinner = ObjectAt(runtime, "spinner", {0.0f, 0.0f});
  auto& spin = spinner.AddComponent<Rigidbody2D>();
  spinner.AddComponent<BoxCollider2D>();
  // Standing 5 units away keeps this box clear of the spinning one, so no contact disturbs either
  // angle.
  GameObject& fixed = ObjectAt(runtime, "fixed", {5.0f, 0.0f});
  auto& still = fixed.AddComponent<Rigidbody2D>();
  fixed.AddComponent<BoxCollider2D>();
  still.SetFixedRotation(true);
  for (Rigidbody2D* b : {&spin, &still}) {
    b->SetGravityScale(0.0f);
    b->SetAngularVelocity(90.0f);
  }

  StepTimes(runtime, 50);  // one second

  EXPECT_NEAR(spinner.transform().EulerAngles().z, 90.0f, 0.01f);
  EXPECT_NEAR(spin.AngularVelocity(), 90.0f, 1e-3f);
  // Compared exactly: fixed rotation must hold the angle even though an angular velocity was set
  // after it.
  EXPECT_EQ(fixed.transform().EulerAngles().z, 0.0f);
}

TEST(Rigidbody2D, TeleportByTransformKeepsVelocity) {
  Runtime runtime;
  GameObject& o = ObjectAt(runtime, "o", {0.0f, 10.0f});
  auto& body = o.AddComponent<Rigidbody2D>();
  o.AddComponent<BoxCollider2D>();
  body.SetVelocity({2.0f, 0.0f});
  StepTimes(runtime, 10);
  const Vector2 before = body.Velocity();

  // Both position and angle change between two steps. The body must be placed there, not driven
  // there: its x speed stays 2 instead of becoming the distance divided by kDt.
  o.transform().SetPosition({-20.0f, 30.0f, 0.0f});
  o.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
  runtime.Physics().Step();

  const Vector2 after = body.Velocity();
  // The step carries on from the new place with the velocity it has just updated, so x ends at -20
  // + 2 * 0.02 = -19.96. For y this means the speed after this step's gravity, hence after and not
  // before.
  EXPECT_NEAR(PositionOf(o).x, -20.0f + after.x * kDt, 1e-4f);
  EXPECT_NEAR(PositionOf(o).y, 30.0f + after.y * kDt, 1e-4f);
  EXPECT_NEAR(o.transform().EulerAngles().z, 45.0f, 1e-4f);
  EXPECT_FLOAT_EQ(after.x, before.x);
  EXPECT_NEAR(after.y, before.y - 9.81f * kDt, 1e-5f);
}

TEST(Rigidbody2D, WritesBackParentsBeforeChildBodies) {
  // A dynamic body nested under another: writing the child first would let the parent's
  // write-back drag it along, and the next sync would take that for a teleport.
  Runtime runtime;
  // The child is created before its parent, so a write-back in creation order would visit the two
  // the wrong way round.
  GameObject& child = ObjectAt(runtime, "child", {2.0f, 0.0f});
  GameObject& parent = ObjectAt(runtime, "parent", {0.0f, 0.0f});
  child.SetParent(&parent);
  child.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
  child.AddComponent<BoxCollider2D>();
  auto& parentBody = parent.AddComponent<Rigidbody2D>();
  parentBody.SetVelocity({0.0f, -5.0f});
  parentBody.SetGravityScale(0.0f);
  parent.AddComponent<BoxCollider2D>();

  StepTimes(runtime, 10);

  // Ten steps of 0.02 s at 5 m/s take the parent down by 1. The child must hold its world position
  // meanwhile, so its local position has to change against the parent's motion.
  EXPECT_NEAR(PositionOf(parent).y, -1.0f, 1e-4f);
  EXPECT_NEAR(PositionOf(child).y, 0.0f, 1e-4f) << "a weightless child body at rest stays put";
  EXPECT_NEAR(PositionOf(child).x, 2.0f, 1e-4f);
}

// --- kinematic platforms -------------------------------------------------------------------

/// Moves its object's transform as a tween or game code would: each frame, or in each
/// fixed step.
class PlatformMover : public Component {
 public:
  // Takes the start position from the owner at construction, so the owner must be in place before
  // this component is added.
  PlatformMover(GameObject& owner, Vector2 velocity, float degreesPerSecond, bool inFixedStep)
      : Component(owner),
        start_(owner.transform().Position().XY()),
        velocity_(velocity),
        spin_(degreesPerSecond),
        inFixedStep_(inFixedStep) {}
  void OnFrame() override {
    if (!inFixedStep_) Move();
  }
  void OnFixedStep() override {
    if (inFixedStep_) Move();
  }

 private:
  // Computes the pose from the start and the total time instead of adding to the last pose, so
  // rounding does not build up and both hooks follow the same path. At 10 degrees per second the
  // angle is 15 after 1.5 s.
  void Move() {
    const float t = static_cast<float>(runtime().Time().Now().Value());
    transform().SetPosition(Vector3(start_ + velocity_ * t));
    transform().SetLocalEulerAngles({0.0f, 0.0f, spin_ * t});
  }

  Vector2 start_;
  Vector2 velocity_;
  float spin_;
  bool inFixedStep_;
};

// One platform motion: linear velocity, turning speed, and whether the platform moves in the fixed
// step or once per frame.
struct CarryCase {
  const char* name;
  Vector2 velocity;
  float degreesPerSecond;
  bool inFixedStep;
  /// How far the box may slip along the platform in 1.5 s.
  float slip;
};
void PrintTo(const CarryCase& c, std::ostream* out) { *out << c.name; }


class Rigidbody2DCarry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(Rigidbody2DCarry, BoxOnAKinematicPlatformRidesAlong) {
  const CarryCase c = GetParam();
  Runtime runtime;
  GameObject& platform = ObjectAt(runtime, "platform", {0.0f, 0.0f});
  platform.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  platform.AddComponent<BoxCollider2D>(Vector2{4.0f, 0.5f});
  platform.AddComponent<PlatformMover>(c.velocity, c.degreesPerSecond, c.inFixedStep);
  // Half the platform's height, 0.25, plus half the box's, 0.5, puts the box's centre at 0.75: it
  // starts resting on the platform and has no drop to settle from.
  GameObject& box = ObjectAt(runtime, "box", {0.0f, 0.75f});
  box.AddComponent<Rigidbody2D>();
  box.AddComponent<BoxCollider2D>();

  float highestGap = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {  // 1.5 s
    runtime.Frame(Seconds{1.0 / 60.0});
    // In the platform's own space a box that rides along keeps the same coordinates however the
    // platform moves or turns, so one check serves all cases.
    const Vector3 onPlatform = platform.transform().InverseTransformPoint(box.transform().Position());
    // Tracked in each frame because a box that hops off and lands again would pass the check at
    // the end.
    highestGap = std::max(highestGap, onPlatform.y - 0.75f);
  }

  const Vector3 onPlatform = platform.transform().InverseTransformPoint(box.transform().Position());
  EXPECT_NEAR(onPlatform.y, 0.75f, 0.03f);
  EXPECT_NEAR(onPlatform.x, 0.0f, c.slip);
  EXPECT_LT(highestGap, 0.05f) << "the box lost the platform on the way";
  EXPECT_NEAR(box.transform().EulerAngles().z, platform.transform().EulerAngles().z, 1.0f);
}

// Friction needs a moment to bring the box up to a sideways platform's speed: about
// 0.13 m of slip at 1 m/s. A platform moved each frame moves in uneven steps (60 frames
// against 50 steps a second), which friction cannot follow: the box keeps creeping along
// the platform, by a sixth of its speed sideways and by half when it also rises (the
// uneven rises press harder in the faster steps). Moving it in fixed steps avoids that.
INSTANTIATE_TEST_SUITE_P(Motions, Rigidbody2DCarry,
                         ::testing::Values(CarryCase{"Up", {0.0f, 1.0f}, 0.0f, false, 0.01f},
                                           CarryCase{"Down", {0.0f, -0.5f}, 0.0f, false, 0.01f},
                                           CarryCase{"Sideways", {1.0f, 0.0f}, 0.0f, false, 0.4f},
                                           CarryCase{"UpAndSideways", {-1.0f, 0.5f}, 0.0f, false, 0.8f},
                                           CarryCase{"Rotating", {0.0f, 0.0f}, 10.0f, false, 0.05f},
                                           CarryCase{"RotatingBack", {0.0f, 0.0f}, -10.0f, false, 0.05f},
                                           CarryCase{"SidewaysInFixedStep", {1.0f, 0.0f}, 0.0f, true, 0.15f},
                                           CarryCase{"UpAndSidewaysInFixedStep", {-1.0f, 0.5f}, 0.0f, true, 0.15f},
                                           CarryCase{"RotatingInFixedStep", {0.0f, 0.0f}, 10.0f, true, 0.05f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Rigidbody2D, KinematicBodyIsDrivenToItsTransformPoseWithinOneStep) {
  Runtime runtime;
  GameObject& o = ObjectAt(runtime, "o", {0.0f, 0.0f});
  // Starting at 340 degrees lets the two turns of 20 degrees below reach and then pass 360.
  o.transform().SetLocalEulerAngles({0.0f, 0.0f, 340.0f});
  auto& body = o.AddComponent<Rigidbody2D>(BodyType::Kinematic);
  o.AddComponent<BoxCollider2D>();
  // Placing must not count as motion, or the body would start with the speed of a 340 degree turn
  // in one step.
  runtime.Physics().Step();  // the first sync places it
  EXPECT_EQ(body.Velocity(), (Vector2{0.0f, 0.0f}));
  EXPECT_EQ(body.AngularVelocity(), 0.0f);

  // A tween spinning past a full turn: the body must keep turning forward, not unwind.
  for (const float degrees : {360.0f, 380.0f}) {
    // Each pass asks for 0.5 in x and 20 degrees, so with a 0.02 s step the body needs 25 m/s and
    // 1000 degrees per second. Treating 380 as 20 would turn it back by 340 degrees instead.
    o.transform().SetPosition({o.transform().Position().x + 0.5f, 0.0f, 0.0f});
    o.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    runtime.Physics().Step();
    EXPECT_NEAR(body.Velocity().x, 0.5f / kDt, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity(), 20.0f / kDt, 0.05f);
  }
  EXPECT_EQ(PositionOf(o), (Vector2{1.0f, 0.0f})) << "a kinematic body leaves its transform alone";
  // The angle keeps its full 380 and is not wrapped to 20, so the turn count set by the caller
  // survives.
  EXPECT_EQ(o.transform().EulerAngles().z, 380.0f);

  // The driving velocity has to be worked out anew in each step; keeping the last one would carry
  // the body past its target.
  runtime.Physics().Step();  // it arrived: nothing left to do
  EXPECT_NEAR(body.Velocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(body.AngularVelocity(), 0.0f, 0.05f);
}

TEST(Rigidbody2D, DestroyingABodyRehomesItsChildColliderAndSendsTheEnd) {
  Runtime runtime;
  GameObject& zone = ObjectAt(runtime, "zone", {0.0f, 0.0f});
  BoxCollider2D& zoneCollider = zone.AddComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
  zoneCollider.SetTrigger(true);
  ContactLog& zoneLog = zone.AddComponent<ContactLog>();
  GameObject& player = ObjectAt(runtime, "player", {0.0f, 0.0f});
  auto& body = player.AddComponent<Rigidbody2D>();
  body.SetGravityScale(0.0f);
  // The hand has no body of its own, so its collider belongs to the body of its parent, the
  // player.
  GameObject& hand = ObjectAt(runtime, "hand", {0.0f, 0.0f}, &player);
  BoxCollider2D& handCollider = hand.AddComponent<BoxCollider2D>();
  runtime.Frame(Seconds{0.02});
  ASSERT_THAT(zoneLog.entries, ElementsAre(TriggerBegin(handCollider)));

  runtime.Destroy(body);
  runtime.Frame(Seconds{0.02});  // removes the body at the end of the frame
  // The removal falls at the end of the previous frame, so it takes another frame for the
  // contact's end to be reported.
  runtime.Frame(Seconds{0.02});

  EXPECT_EQ(handCollider.AttachedRigidbody(), nullptr);
  // One end and no second begin: moving the collider off the destroyed body must not look like a
  // new entry into the zone.
  EXPECT_THAT(zoneLog.entries, ElementsAre(TriggerBegin(handCollider), TriggerEnd(handCollider)));
  // The collider must outlive the body and still be found by queries at its old place.
  EXPECT_THAT(runtime.Physics().OverlapCircleAll({0.0f, 0.0f}, 0.1f),
              ElementsAre(&zoneCollider, &handCollider));
}

}  // namespace
}  // namespace tandem::platform
