/*
 * Plays small levels frame by frame and checks when and where the obstacles move, switch, fall and
 * carry characters. A test fills a LevelSketch, passes the built level to Start, calls Build, and
 * only then fetches components, since they come from the running level. Time is counted from the
 * build, so the expected moments follow from the delays and durations in the settings. Motion that
 * needs exact steps is recorded by a probe at the physics rate, while the rest is read between
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "platform/scene/SpriteRenderer.h"
#include "obstacles/AngryPig.h"
#include "obstacles/Cage.h"
#include "obstacles/Fire.h"
#include "obstacles/Hole.h"
#include "obstacles/Ice.h"
#include "obstacles/Key.h"
#include "obstacles/Plant.h"
#include "obstacles/PlatformMove.h"
#include "obstacles/PlatformRotate.h"
#include "obstacles/PlatformSpawn.h"
#include "obstacles/Portal.h"
#include "platform/scene/AnimationController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"
#include "world/DrawOrder.h"

namespace tandem {
namespace {

using Button = InputScript::Button;
using test::GameFixture;
using test::LevelSketch;

// Until allows 1e-9 s of slack so that rounding in the summed frame times cannot cost an extra
// frame. It stops at the first frame at or after the given time, and a time already past runs no
// frame.
class ObstacleTest : public GameFixture {
 protected:
  // Suits levels that hold a single T. Where there are two, as in the portal test, the components
  // are collected from the level object instead.
  template <class T>
  T& Only() {
    T* found = runtime_.FindComponent<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  /// Runs frames until `seconds` after the build (frames are 1/60 s).
  void Until(double seconds) {
    while (Now() + 1e-9 < seconds) Frames(1);
  }
  /// The characters start far from everything on a shelf of their own.
  LevelSketch Sketch() {
    // The first spawn point is P1's and the second P2's. The cage test relies on this: it puts its
    // cage at {-13, 10.5} to hold P2.
    LevelSketch s;
    s.Ground({-15.0f, 9.0f}, {10.0f, 1.0f}).Spawns({-17.0f, 10.5f}, {-13.0f, 10.5f}, {-15.0f, 11.5f});
    return s;
  }
};

TEST_F(ObstacleTest, FireSwitchesOnAndOffOnItsSchedule) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Fire, {10.0f, 0.0f}, {1.0f, 2.0f}, FireSettings{1.0f, 2.0f, false});
  Start({sketch.Build()});
  Build();
  Fire& fire = Only<Fire>();
  struct Moment {
    double at;
    bool on;
  };
  // Off for 1 s, on for 2 s: on at 1, 4, 7 and off at 3, 6, 9.
  for (const Moment m : {Moment{0.98, false}, Moment{1.0, true}, Moment{2.98, true}, Moment{3.0, false},
                         Moment{4.0, true}, Moment{6.0, false}, Moment{7.0, true}, Moment{9.0, false}}) {
    // The early samples sit one frame before a switch: 0.98 s stops at frame 59 (0.983 s), and 1.0
    // s at frame 60. A switch one frame early or late therefore fails.
    Until(m.at);
    EXPECT_EQ(fire.fireObj->ActiveSelf(), m.on) << "at " << m.at;
    EXPECT_EQ(fire.fireAnimation->GetBool("Fire"), m.on) << "at " << m.at;
  }
}

// The charge is the length times the 0.02 s a unit set in the test: 10 units take 0.2 s and 150
// take 3.0 s. The second is longer than the 2 s between charges, so it gets interrupted.
struct ChargeCase {
  const char* name;
  float length;  // units between the points
  double charge;  // seconds the charge lasts
};

class AngryPigCharges : public ObstacleTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(AngryPigCharges, ChargeEveryTwoSecondsFromTheStart) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Point, {5.0f + GetParam().length, 0.0f}, {0.0f, 0.0f});
  sketch.Add(LevelObjectKind::AngryPig, {5.0f, 0.0f}, {2.0f, 1.6f},
             AngryPigSettings{{5.0f, 0.0f}, {5.0f + GetParam().length, 0.0f}, 0.02f});
  Start({sketch.Build()});
  Build();
  AngryPig& pig = Only<AngryPig>();
  auto x = [&] { return pig.transform().Position().x; };
  Until(1.98);
  EXPECT_FLOAT_EQ(x(), 5.0f);
  EXPECT_FALSE(pig.anim->GetBool("Angry"));
  Until(2.0);
  EXPECT_TRUE(pig.anim->GetBool("Angry"));
  // Looks midway through the part of the charge that can run: 2.1 s for the short one, 3.0 s for
  // the one cut short at 4 s.
  Until(2.0 + std::min(GetParam().charge, 2.0) / 2.0);
  EXPECT_GT(x(), 5.0f);
  if (GetParam().charge < 2.0) {
    // One frame of margin past the computed end lets the charge arrive and the animation flag
    // clear.
    Until(2.0 + GetParam().charge + 1.0 / 60.0);
    EXPECT_FLOAT_EQ(x(), 5.0f + GetParam().length);
    EXPECT_FALSE(pig.anim->GetBool("Angry"));
  } else {
    Until(3.9);
    EXPECT_GT(x(), 50.0f);
    Until(4.0);  // cut short: back at the start (and one frame into the next charge), still angry
    // 150 units in 3 s is 50 units a second, about 0.83 in one frame, so x must be below roughly
    // 5.83. Without the jump back it would be near 105.
    EXPECT_LT(x(), 5.0f + 150.0f / 3.0f / 60.0f + 1e-3f);
    EXPECT_TRUE(pig.anim->GetBool("Angry"));
  }
  Until(4.05);
  EXPECT_GT(x(), 5.0f);  // the next charge, again from the start
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lengths, AngryPigCharges,
                         ::testing::Values(ChargeCase{"short", 10.0f, 0.2}, ChargeCase{"cut_short", 150.0f, 3.0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The first touch comes at time 0, the collider goes at 0.2 s, and the ice is 10 units lower and
// inactive about a second later. The second touch comes at 0.05 s; if it restarted the delay, the
// collider would still be on at 0.2 s.
TEST_F(ObstacleTest, IceFallsOnceShortlyAfterTheFirstTouch) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Ice, {10.0f, 0.0f}, {2.0f, 1.0f});
  Start({sketch.Build()});
  Build();
  Ice& ice = Only<Ice>();
  ice.Activion();
  Frames(3);
  ice.Activion();  // a second touch before the fall changes nothing
  Until(0.18);
  EXPECT_TRUE(ice.gameObject().GetComponent<platform::Collider2D>()->Enabled());
  EXPECT_FLOAT_EQ(ice.transform().Position().y, 0.0f);
  Until(0.2);
  EXPECT_FALSE(ice.gameObject().GetComponent<platform::Collider2D>()->Enabled());
  Until(0.7);
  EXPECT_LT(ice.transform().Position().y, 0.0f);
  Until(1.21);
  EXPECT_FLOAT_EQ(ice.transform().Position().y, -10.0f);
  EXPECT_FALSE(ice.gameObject().ActiveSelf());
}

TEST_F(ObstacleTest, CharacterTouchingIceMakesItFall) {
  LevelSketch sketch;
  // The ground spans x from -30 to 0, so nothing lies under the ice at x = 2. Once the ice gives
  // way, P1 can drop past the ground's underside at -12.
  sketch.Ground({-15.0f, -11.0f}, {30.0f, 2.0f}).Spawns({2.0f, -8.5f}, {-10.0f, -9.1f}, {-20.0f, -8.0f});
  sketch.Add(LevelObjectKind::Ice, {2.0f, -10.0f}, {3.0f, 1.0f});
  Start({sketch.Build()});
  Build();
  Ice& ice = Only<Ice>();
  RunFor(0.1);
  EXPECT_TRUE(ice.isActivion);
  RunFor(1.5);
  EXPECT_FALSE(ice.gameObject().ActiveSelf());
  EXPECT_LT(P1().transform().Position().y, -12.0f);  // fell with it
}

/// Samples an object's pose at every physics step, before that step's tweens of kinematic
/// bodies advance: sample k is the pose after k steps of 0.02 s since the probe was made.
class StepProbe : public platform::Component {
 public:
  StepProbe(platform::GameObject& owner, platform::GameObject& target) : Component(owner), target_(target) {}
  void OnFixedStep() override {
    x.push_back(target_.transform().Position().x);
    angle.push_back(target_.transform().EulerAngles().z);
  }
  std::vector<float> x, angle;

 private:
  // Held by reference, so the target must outlive the probe.
  platform::GameObject& target_;
};

TEST_F(ObstacleTest, PlatformMoveShuttlesOneLegPerDistanceTimesDuration) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Point, {5.0f, 0.0f}, {0.0f, 0.0f});
  sketch.Add(LevelObjectKind::PlatformMove, {0.0f, 0.0f}, {3.0f, 0.5f},
             PlatformMoveSettings{{0.0f, 0.0f}, {5.0f, 0.0f}, 0.02f, false});
  Start({sketch.Build()});
  Build();
  // Made right after the build with no frame in between, so sample 0 is the starting pose.
  auto& probe = runtime_.CreateGameObject("probe").AddComponent<StepProbe>(Only<PlatformMove>().gameObject());
  RunFor(10.5);
  // Guards the indexing below: 10.5 s is about 525 steps, and the last sample read is number 500.
  ASSERT_GT(probe.x.size(), 505u);
  // 5 units × 0.02 s a unit: a leg of 0.1 s, five steps.
  EXPECT_FLOAT_EQ(probe.x[0], 0.0f);
  // At one unit a step, sample 5 is the far end, sample 7 is two steps into the way back (5 - 2 =
  // 3), and sample 10 is home again.
  EXPECT_NEAR(probe.x[1], 1.0f, 1e-4f);
  EXPECT_NEAR(probe.x[5], 5.0f, 1e-4f);
  EXPECT_NEAR(probe.x[7], 3.0f, 1e-4f);
  EXPECT_NEAR(probe.x[10], 0.0f, 1e-4f);
  EXPECT_NEAR(probe.x[500], 0.0f, 1e-3f);  // no drift over 100 legs
}

TEST_F(ObstacleTest, PlatformRotateTurnsBackAndForth) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::PlatformRotate, {0.0f, 0.0f}, {4.0f, 0.5f}, PlatformRotateSettings{0.0f, 90.0f, 0.02f});
  Start({sketch.Build()});
  Build();
  auto& probe = runtime_.CreateGameObject("probe").AddComponent<StepProbe>(Only<PlatformRotate>().gameObject());
  // 4 s gives about 200 steps, enough for sample 180, the end of the way back. The platform turns
  // one degree a step.
  RunFor(4.0);
  // 90 degrees × 0.02 s a degree: 1.8 s, 90 steps, each way.
  EXPECT_NEAR(probe.angle[45], 45.0f, 1e-3f);
  EXPECT_NEAR(probe.angle[90], 90.0f, 1e-3f);
  EXPECT_NEAR(probe.angle[180], 0.0f, 1e-3f);
}

TEST_F(ObstacleTest, SpinningPlatformTurnsClockwiseOnceASecond) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Point, {0.0f, 0.0f}, {0.0f, 0.0f});
  // Start and end coincide, so the platform has no way to travel and only its turning is measured.
  sketch.Add(LevelObjectKind::PlatformMove, {0.0f, 0.0f}, {3.0f, 0.5f},
             PlatformMoveSettings{{0.0f, 0.0f}, {0.0f, 0.0f}, 0.02f, true});
  Start({sketch.Build()});
  Build();
  auto& probe = runtime_.CreateGameObject("probe").AddComponent<StepProbe>(Only<PlatformMove>().gameObject());
  RunFor(3.0);
  // 50 steps of 0.02 s make one second and one full turn. The angle must stay unwrapped, negative
  // for clockwise, or -360 would read as 0.
  EXPECT_NEAR(probe.angle[50], -360.0f, 1e-2f);
  EXPECT_NEAR(probe.angle[125], -900.0f, 1e-2f);  // 2.5 s: beyond 360, still turning
}

TEST_F(ObstacleTest, PlatformSpawnShowsAtOnceAndEveryEightAndAHalfSeconds) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::PlatformSpawn, {0.0f, 5.0f}, {4.0f, 0.5f});
  Start({sketch.Build()});
  Build();
  PlatformSpawn& spawner = Only<PlatformSpawn>();
  // The same platform object is hidden and shown again, so this reference holds through both
  // rounds.
  platform::GameObject& shown = *spawner.templatePlatform;
  Frames(1);
  EXPECT_TRUE(shown.ActiveSelf());
  EXPECT_NEAR(shown.transform().Position().y, 5.0f, 0.1f);
  Until(4.0);
  // The platform sinks 21 units, from 5 to -16, in 8 s at an even speed, so after 4 s it is at
  // -5.5.
  EXPECT_NEAR(shown.transform().Position().y, 5.0f - 21.0f / 2.0f, 0.2f);  // halfway to −16
  Until(8.1);
  EXPECT_FALSE(shown.ActiveSelf());
  Until(8.55);
  EXPECT_TRUE(shown.ActiveSelf());
  // The second round began at 8.5 s. By 8.55 s the platform has sunk only about 0.13 units, well
  // inside the tolerance.
  EXPECT_NEAR(shown.transform().Position().y, 5.0f, 0.5f);
}

TEST_F(ObstacleTest, PortalsStandJustOutsideTheScreenEdges) {
  auto sketch = Sketch();
  // The x given here does not survive: the flag picks the left edge (true) or the right (false),
  // and only y is kept.
  sketch.Add(LevelObjectKind::Portal, {-3.0f, 2.0f}, {1.0f, 3.0f}, PortalSettings{true});
  sketch.Add(LevelObjectKind::Portal, {3.0f, -4.0f}, {1.0f, 3.0f}, PortalSettings{false});
  Start({sketch.Build()});
  Build();
  std::vector<Portal*> portals;
  // The checks below rely on the portals being found in the order they were added.
  runtime_.Find("Level 1")->GetComponentsInChildren(portals);
  ASSERT_EQ(portals.size(), 2u);
  // Read from the running game rather than written as a number, so the check holds for whatever
  // width is in use.
  const float width = TheManager().width;
  EXPECT_FLOAT_EQ(portals[0]->transform().Position().x, -width - 0.5f);
  EXPECT_FLOAT_EQ(portals[0]->transform().Position().y, 2.0f);
  EXPECT_FLOAT_EQ(portals[1]->transform().Position().x, width + 0.5f);
}

TEST_F(ObstacleTest, FallingKeyReachesItsTargetAndStopsWhenPickedUp) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Key, {0.0f, 6.0f}, {1.5f, 0.8f}, KeySettings{true, {0.0f, -4.0f}, {0.0f, 6.0f}, 0.1f});
  Start({sketch.Build()});
  Build();
  Key& key = Only<Key>();
  Until(0.5);  // halfway through 10 units at 0.1 s a unit
  EXPECT_NEAR(key.transform().Position().y, 1.0f, 0.2f);
  platform::Collider2D& collider = *key.gameObject().GetComponent<platform::Collider2D>();
  // Calls the trigger handler directly, so P1 need not walk from its distant shelf to the key.
  P1().Interaction()->OnTriggerBegin(collider);
  // Runs past the moment the fall would have ended, 0.5 s from here. A fall still running would
  // have pulled the key back to x = 0, away from P1's side.
  RunFor(1.0);
  EXPECT_EQ(key.gameObject().Parent(), &P1().gameObject());
  EXPECT_NEAR(key.transform().Position().x, P1().transform().Position().x + 1.27f, 1e-4f);
}

TEST_F(ObstacleTest, KindsWithoutAReactionReportItAndChangeNothing) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Portal, {0.0f, 0.0f}, {1.0f, 3.0f}, PortalSettings{true});
  sketch.Add(LevelObjectKind::Fire, {3.0f, 0.0f}, {1.0f, 2.0f}, FireSettings{1.0f, 1.0f, false});
  sketch.Add(LevelObjectKind::Plant, {6.0f, 0.0f}, {1.0f, 1.5f});
  // The exit goes in before the entrance because LastId must return the exit's id when the
  // entrance's settings are made.
  sketch.Add(LevelObjectKind::HoleOut, {8.0f, 0.0f}, {0.0f, 0.0f});
  sketch.Add(LevelObjectKind::HoleIn, {9.0f, 0.0f}, {2.0f, 1.0f}, HoleSettings{sketch.LastId(), {8.0f, 0.0f}});
  Start({sketch.Build()});
  Build();
  std::vector<std::string> errors;
  // Set after the build, so errors logged while the level is made do not count.
  runtime_.Logger().SetSink([&](platform::LogLevel level, std::string_view m) {
    if (level == platform::LogLevel::Error) errors.emplace_back(m);
  });
  const auto before = Only<Portal>().transform().Position();
  Only<Portal>().Activion();
  Only<Fire>().Activion();
  Only<Plant>().Activion();
  Only<Hole>().Activion();
  EXPECT_EQ(Only<Portal>().transform().Position(), before);
  // Exactly two errors for four calls: Portal and Fire report, while Plant and Hole stay silent.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Portal.Activion is not implemented"), std::string::npos);
  EXPECT_NE(errors[1].find("Fire.Activion is not implemented"), std::string::npos);
}

// The cage takes P2's control and changes its draw order as soon as the level is built. The first
// activation frees P2 and hides the cage. The second comes while the cage is inactive and must
// still give control back.
TEST_F(ObstacleTest, SecondCageActivionOnlyGrantsControlAgain) {
  auto sketch = Sketch();
  sketch.Add(LevelObjectKind::Cage, {-13.0f, 10.5f}, {2.4f, 2.4f}, CageSettings{false});
  Start({sketch.Build()});
  Build();
  Cage& cage = Only<Cage>();
  EXPECT_EQ(cage.target, &P2());
  EXPECT_FALSE(P2().HasControl());
  EXPECT_EQ(P2().Skins()[0].sprite->SortingOrder(), DrawOrder::kHeldCharacter);
  cage.Activion();
  EXPECT_TRUE(P2().HasControl());
  EXPECT_FALSE(cage.gameObject().ActiveSelf());
  P2().Freeze();  // something else took control again
  cage.Activion();
  EXPECT_TRUE(P2().HasControl());
}

struct RideCase {
  const char* name;
  platform::Vector2 endOffset;  // where the platform shuttles to, from its start
};

class PlatformRide : public ObstacleTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(PlatformRide, CharacterStandingOnAMovingPlatformRidesIt) {
  LevelSketch sketch;
  sketch.Ground({0.0f, 9.0f}, {6.0f, 1.0f}).Spawns({0.0f, -4.1f}, {0.0f, 10.5f}, {15.0f, 11.5f});
  const platform::Vector2 start{0.0f, -5.0f};
  const platform::Vector2 end{start.x + GetParam().endOffset.x, start.y + GetParam().endOffset.y};
  sketch.Add(LevelObjectKind::Point, end, {0.0f, 0.0f});
  // At 0.3 s a unit a 6-unit leg takes 1.8 s. The 5.5 s run then covers three legs, so the ride
  // includes both turns.
  sketch.Add(LevelObjectKind::PlatformMove, start, {5.0f, 0.5f}, PlatformMoveSettings{start, end, 0.3f, false});
  Start({sketch.Build()});
  Build();
  PlatformMove& platformMove = Only<PlatformMove>();
  // Gives P1 time to settle on the platform before each frame is checked.
  RunFor(0.5);
  // The expected height difference is 1.16: 0.25 for half the platform's thickness plus 0.91 from
  // the character's position down to its feet.
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    const auto p = platformMove.transform().Position();
    const auto c = P1().transform().Position();
    // Standing on its top; at the turn from rising to sinking it may lift off for a moment.
    ASSERT_NEAR(c.y - p.y, 0.25f + 0.91f, 0.25f) << "frame " << frame;
    ASSERT_NEAR(c.x - p.x, 0.0f, 0.3f) << "frame " << frame;             // and not sliding off
  }
}

// The offsets try the sideways carry, the vertical contact and both together. The diagonal is
// about 6.4 units long, a leg of some 1.9 s.
INSTANTIATE_TEST_SUITE_P(Directions, PlatformRide,
                         ::testing::Values(RideCase{"sideways", {6.0f, 0.0f}}, RideCase{"up_and_down", {0.0f, 6.0f}},
                                           RideCase{"diagonal", {5.0f, 4.0f}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ObstacleTest, CharacterRidesASinkingPlatform) {
  LevelSketch sketch;
  sketch.Ground({0.0f, 9.0f}, {6.0f, 1.0f}).Spawns({0.0f, 6.3f}, {0.0f, 10.5f}, {15.0f, 11.5f});
  sketch.Add(LevelObjectKind::PlatformSpawn, {0.0f, 5.0f}, {5.0f, 0.5f});
  Start({sketch.Build()});
  Build();
  PlatformSpawn& spawner = Only<PlatformSpawn>();
  RunFor(1.0);
  // 240 frames are 4 s, so the check ends 5 s after the build, while the platform is still on its
  // 8 s way down. It sinks about 2.6 units a second, and P1 must keep up without lifting off.
  for (int frame = 0; frame < 240; ++frame) {
    Frames(1);
    const auto p = spawner.templatePlatform->transform().Position();
    ASSERT_NEAR(P1().transform().Position().y - p.y, 0.25f + 0.91f, 0.15f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace tandem
