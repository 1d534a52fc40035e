/*
 * Drives tweens through a real Runtime in fixed 1/60 s frames and checks where the target object
 * stands after a counted number of them. Tests start a tween from the fixture, configure it
 * through the chained handle calls, advance with Frames and then read the transform, rectangle or
 * label back. Parameterized suites cover the kinds of tween, rotation modes, loop types and typed
 * text, while single tests cover killing, completion callbacks and destroyed targets. Frame counts
 * are exact: a tween of 0.5 s must still run after 29 frames and be over after 30.
 */
#include "platform/tweens/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/TextLabel.h"

namespace tandem::platform {
namespace {

using ::testing::ElementsAre;

constexpr Seconds kFrame{1.0 / 60};

/// Degrees folded into [0, 360), to compare orientations whatever their representation.
float Folded(float degrees) {
  // fmod keeps the sign of its first argument, so -170 stays -170 here and the next line turns it
  // into 190.
  const float folded = std::fmod(degrees, 360.0F);
  return folded < 0.0F ? folded + 360.0F : folded;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweensTest : public ::testing::Test {
 protected:
  // Whole runtime frames are run, not just a tween update, so time scale and object destruction
  // act as they do in a running scene.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
  }
  Tweens& tweens() { return runtime.Tween(); }

  Runtime runtime;
  // Must stay declared after runtime: members are initialized in declaration order, and this
  // initializer already calls into it.
  GameObject& object = runtime.CreateGameObject("mover");
};

// --- each kind reaches its value on the frame its duration ends ---------------------------

struct KindCase {
  // Becomes the suffix of the generated test name, so it must be unique in the suite and hold only
  // letters and digits.
  const char* name;
  std::function<TweenHandle(Tweens&, GameObject&)> start;
  std::function<Vector3(GameObject&)> read;
  // Value after 15 of the 30 frames, which under linear easing is the midpoint between the start
  // set up in the test and expectedEnd.
  Vector3 expectedHalfway;
  Vector3 expectedEnd;
};

class TweenKind : public TweensTest, public ::testing::WithParamInterface<KindCase> {};

// Runs one kind of tween from a common starting pose. The halfway value is compared with a
// tolerance because it is interpolated, but the end value must equal the target exactly, so the
// last frame may not leave a rounding remainder.
TEST_P(TweenKind, ReachesTargetOnTheLastFrame) {
  const KindCase& c = GetParam();
  // A moved parent keeps world and local values apart.
  auto& parent = runtime.CreateGameObject("parent");
  parent.transform().SetPosition({10, 5, 0});
  object.SetParent(&parent, false);
  // Local (1, 1, 0) under the parent at (10, 5, 0) is world (11, 6, 0). A world tween to (13, 8,
  // 2) therefore passes (12, 7, 1) halfway, while a local one to (3, -3, 0) passes (2, -1, 0).
  object.transform().SetLocalPosition({1, 1, 0});
  object.AddComponent<RectTransform>().SetAnchoredPosition({-100, 40});

  // 0.5 s is 30 frames of 1/60 s.
  TweenHandle tween = c.start(tweens(), object).SetEase(Ease::Linear);
  Frames(15);
  ExpectNear(c.read(object), c.expectedHalfway);
  // Frame 29 is one short of the end, so a tween that finishes early fails here and one that
  // finishes late fails after the next frame.
  Frames(14);
  EXPECT_TRUE(tween.IsActive());
  Frames(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(c.read(object), c.expectedEnd);
}

// Widens the anchored position to a Vector3 with z at 0, so that it fits the same read signature
// as the transform values.
Vector3 AnchoredPosition(GameObject& o) { return Vector3(o.GetComponent<RectTransform>()->AnchoredPosition()); }

// Single-axis cases also state the other axes, to show that they stay put: MoveY to 0 starts from
// world (11, 6, 0) and passes (11, 3, 0). RotateBy adds to the starting angle and expects the raw
// -450, not an angle folded into one turn.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenKind,
    ::testing::Values(
        KindCase{"Move", [](Tweens& tw, GameObject& o) { return tw.Move(o, {13, 8, 2}, Seconds{0.5}); },
                 [](GameObject& o) { return o.transform().Position(); }, {12, 7, 1}, {13, 8, 2}},
        KindCase{"LocalMove", [](Tweens& tw, GameObject& o) { return tw.LocalMove(o, {3, -3, 0}, Seconds{0.5}); },
                 [](GameObject& o) { return o.transform().LocalPosition(); }, {2, -1, 0}, {3, -3, 0}},
        KindCase{"MoveY", [](Tweens& tw, GameObject& o) { return tw.MoveY(o, 0, Seconds{0.5}); },
                 [](GameObject& o) { return o.transform().Position(); }, {11, 3, 0}, {11, 0, 0}},
        KindCase{"LocalMoveX", [](Tweens& tw, GameObject& o) { return tw.LocalMoveX(o, 56, Seconds{0.5}); },
                 [](GameObject& o) { return o.transform().LocalPosition(); }, {28.5F, 1, 0}, {56, 1, 0}},
        KindCase{"Rotate",
                 [](Tweens& tw, GameObject& o) { return tw.Rotate(o, {0, 0, 90}, Seconds{0.5}, RotateMode::Fast); },
                 [](GameObject& o) { return o.transform().EulerAngles(); }, {0, 0, 45}, {0, 0, 90}},
        KindCase{"RotateBy", [](Tweens& tw, GameObject& o) { return tw.RotateBy(o, {0, 0, -450}, Seconds{0.5}); },
                 [](GameObject& o) { return o.transform().EulerAngles(); }, {0, 0, -225}, {0, 0, -450}},
        KindCase{"LocalScale", [](Tweens& tw, GameObject& o) { return tw.LocalScale(o, {0, 0, 0}, Seconds{0.5}); },
                 [](GameObject& o) { return o.transform().LocalScale(); }, {0.5F, 0.5F, 0.5F}, {0, 0, 0}},
        KindCase{"AnchorPos",
                 [](Tweens& tw, GameObject& o) {
                   // Relies on the RectTransform the test body adds before it calls start. From x
                   // = -100 to -2000 the midpoint is -1050.
                   return tw.AnchorPos(*o.GetComponent<RectTransform>(), {-2000, 40}, Seconds{0.5});
                 },
                 AnchoredPosition, {-1050, 40, 0}, {-2000, 40, 0}}),
    [](const ::testing::TestParamInfo<KindCase>& param) { return std::string(param.param.name); });

// No ease is set, so this pins the default. OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, hence
// 75 of 100; a linear default would give 50.
TEST_F(TweensTest, NewTweenEasesOutQuadratically) {
  tweens().LocalMoveX(object, 100, Seconds{1});
  Frames(30);
  EXPECT_NEAR(object.transform().LocalPosition().x, 75.0F, 1e-3F);
}

TEST_F(TweensTest, InactiveObjectKeepsMoving) {
  object.SetActive(false);
  tweens().LocalMoveX(object, 10, Seconds{0.5});
  Frames(30);
  EXPECT_EQ(object.transform().LocalPosition().x, 10.0F);
}

TEST_F(TweensTest, RunsOnGameTime) {
  // At half speed, 30 frames advance game time by 0.25 s, which is half of the 0.5 s tween and so
  // 5 of 10 units.
  runtime.Time().SetTimeScale(0.5);
  tweens().LocalMoveX(object, 10, Seconds{0.5}).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(object.transform().LocalPosition().x, 5.0F, 1e-4F);
}

// --- rotation modes ---------------------------------------------------------------------

struct TurnCase {
  float from;
  // Also the raw angle expected at the end, compared without folding.
  float to;
  RotateMode mode;
  /// Orientation a quarter of the way, folded into [0, 360).
  float quarterWay;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.from << " to " << c.to << (c.mode == RotateMode::Fast ? " fast" : " beyond 360");
}

class RotationMode : public TweensTest, public ::testing::WithParamInterface<TurnCase> {};

// Samples a quarter of the turn, where the two directions give different angles, and then the end.
// The sample is folded because only the orientation matters on the way.
TEST_P(RotationMode, TurnsTheChosenWayAndEndsOnTarget) {
  const TurnCase c = GetParam();
  object.transform().SetEulerAngles({0, 0, c.from});
  tweens().Rotate(object, {0, 0, c.to}, Seconds{1}, c.mode).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(Folded(object.transform().EulerAngles().z), c.quarterWay, 1e-3F);
  Frames(45);
  // The target itself must be stored, not an equivalent angle: 350 to 10 ends at 10 and not 370,
  // and 0 to -180 ends at -180 although it turned the positive way.
  EXPECT_EQ(object.transform().EulerAngles().z, c.to);
}

// Fast takes the shorter way: 350 to 10 is +20 degrees, so a quarter gives 355, and -170 to 170 is
// -20, so a quarter gives -175, folded to 185. FastBeyond360 takes the plain difference: 350 to 10
// is -340, and a quarter of that leads to 265.
INSTANTIATE_TEST_SUITE_P(Turns, RotationMode,
                         ::testing::Values(TurnCase{350, 10, RotateMode::Fast, 355},
                                           TurnCase{10, 350, RotateMode::Fast, 5},
                                           TurnCase{-170, 170, RotateMode::Fast, 185},
                                           // Exactly half a turn apart goes the positive way.
                                           TurnCase{0, 180, RotateMode::Fast, 45},
                                           TurnCase{0, -180, RotateMode::Fast, 45},
                                           TurnCase{720, 0, RotateMode::Fast, 0},
                                           TurnCase{350, 10, RotateMode::FastBeyond360, 265},
                                           TurnCase{0, 720, RotateMode::FastBeyond360, 180}));

TEST_F(TweensTest, ShortWayTurnNeverStepsTheLongWay) {
  object.transform().SetEulerAngles({0, 0, 350});
  tweens().Rotate(object, {0, 0, 10}, Seconds{1}, RotateMode::Fast).SetEase(Ease::Linear);
  float previous = object.transform().EulerAngles().z;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    const float now = object.transform().EulerAngles().z;
    // Adding 180 before folding and taking it off afterwards maps the step into [-180, 180). A
    // change of representation by a full turn, such as from about 369.67 to 10, then still counts
    // as a third of a degree.
    EXPECT_NEAR(Folded(now - previous + 180.0F) - 180.0F, 20.0F / 60.0F, 1e-3F) << "frame " << frame;
    previous = now;
  }
}

// Each incremental loop starts where the last one ended, so the spin shows no jump at a loop
// boundary. The steps are compared unfolded, which means the stored angle must keep falling past
// -360 instead of wrapping: 150 frames at -6 degrees are two and a half loops, from 30 to -870.
TEST_F(TweensTest, RelativeIncrementalSpinTurnsSteadilyBeyond360) {
  object.transform().SetEulerAngles({0, 0, 30});
  tweens().RotateBy(object, {0, 0, -360}, Seconds{1}).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  float previous = 30.0F;
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    const float now = object.transform().EulerAngles().z;
    ASSERT_NEAR(now - previous, -6.0F, 1e-3F) << "frame " << frame;
    previous = now;
  }
  EXPECT_NEAR(object.transform().EulerAngles().z, 30.0F - 900.0F, 1e-3F);
}

// --- loops ------------------------------------------------------------------------------

TEST_F(TweensTest, YoyoShuttleHitsEveryLegEndWithoutDrift) {
  // 0.1 s legs are 6 frames of 1/60 s; a drifting clock would miss leg ends by a frame.
  tweens().LocalMove(object, {5, 0, 0}, Seconds{0.1}).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // Odd legs run from 0 to 5 and even legs back to 0. Over 120 legs, or 720 frames, even a small
  // timing error per leg would add up to a visible offset.
  for (int leg = 1; leg <= 120; ++leg) {
    Frames(3);
    ASSERT_NEAR(object.transform().LocalPosition().x, 2.5F, 1e-3F) << "middle of leg " << leg;
    Frames(3);
    ASSERT_NEAR(object.transform().LocalPosition().x, leg % 2 == 1 ? 5.0F : 0.0F, 1e-3F) << "end of leg " << leg;
  }
}

// The return leg must retrace the forward curve. OutQuad at 0.75 is 1 - 0.25 * 0.25 = 0.9375,
// hence 93.75; easing the return afresh from 100 would give 56.25 instead.
TEST_F(TweensTest, YoyoPlaysTheEaseBackwards) {
  tweens().LocalMoveX(object, 100, Seconds{1}).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
  Frames(60 + 15);
  // A quarter into the return is three quarters into the forward leg, time reversed.
  EXPECT_NEAR(object.transform().LocalPosition().x, 93.75F, 1e-3F);
}

struct LoopCase {
  LoopType type;
  // Position 0.02 s into the second loop, when a fifth of the 5 units has been covered.
  float atCarryOver;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << "loop type " << static_cast<int>(c.type); }

class LoopCarry : public TweensTest, public ::testing::WithParamInterface<LoopCase> {};

// Frames that do not divide the duration evenly must not lose the excess. The 0.02 s left over is
// worth 1 unit, so Restart stands at 1, Yoyo at 5 - 1 = 4 and Incremental at 5 + 1 = 6.
TEST_P(LoopCarry, LeftoverTimeStartsTheNextLoop) {
  tweens().LocalMoveX(object, 5, Seconds{0.1}).SetEase(Ease::Linear).SetLoops(-1, GetParam().type);
  // Three frames of 0.04 s: 0.02 s into the second loop.
  for (int i = 0; i < 3; ++i) runtime.Frame(Seconds{0.04});
  EXPECT_NEAR(object.transform().LocalPosition().x, GetParam().atCarryOver, 1e-4F);
}

INSTANTIATE_TEST_SUITE_P(Types, LoopCarry,
                         ::testing::Values(LoopCase{LoopType::Restart, 1}, LoopCase{LoopType::Yoyo, 4},
                                           LoopCase{LoopType::Incremental, 6}));

struct FiniteLoopCase {
  int loops;
  LoopType type;
  float end;
};

void PrintTo(const FiniteLoopCase& c, std::ostream* os) {
  *os << c.loops << " loops of type " << static_cast<int>(c.type);
}

class FiniteLoops : public TweensTest, public ::testing::WithParamInterface<FiniteLoopCase> {};

// A loop lasts 6 frames, so three loops must not have completed after 17 frames and must have
// after 18. The callback belongs to the whole run, not to each loop, and the 30 extra frames show
// that it does not fire again.
TEST_P(FiniteLoops, CompleteOnceOnTheLastLoopsEnd) {
  const FiniteLoopCase c = GetParam();
  int completions = 0;
  tweens().LocalMoveX(object, 5, Seconds{0.1}).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
  Frames(6 * c.loops - 1);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(object.transform().LocalPosition().x, c.end);
  Frames(30);
  EXPECT_EQ(completions, 1);
}

// End positions follow from the loop type: an even number of Yoyo legs returns to 0, an odd number
// stops at 5, and three Incremental loops add up to 15.
INSTANTIATE_TEST_SUITE_P(Counts, FiniteLoops,
                         ::testing::Values(FiniteLoopCase{1, LoopType::Restart, 5},
                                           FiniteLoopCase{3, LoopType::Restart, 5},
                                           FiniteLoopCase{2, LoopType::Yoyo, 0}, FiniteLoopCase{3, LoopType::Yoyo, 5},
                                           FiniteLoopCase{3, LoopType::Incremental, 15}));

TEST_F(TweensTest, EndlessLoopsNeverComplete) {
  bool completed = false;
  tweens().LocalMoveX(object, 5, Seconds{0.1}).SetLoops(-1, LoopType::Restart).OnComplete([&] { completed = true; });
  // 600 frames are 100 full loops, and the one tween must still be counted as active afterwards.
  Frames(600);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens().ActiveCount(object), 1U);
}

// --- completion and stopping --------------------------------------------------------------

TEST_F(TweensTest, KillStopsEveryTweenOfTheTargetWithoutCompleting) {
  auto& other = runtime.CreateGameObject("other");
  std::vector<std::string> completed;
  tweens().LocalMoveX(object, 10, Seconds{0.5}).OnComplete([&] { completed.push_back("x"); });
  tweens().LocalScale(object, {2, 2, 2}, Seconds{0.5}).OnComplete([&] { completed.push_back("scale"); });
  tweens().LocalMoveX(other, 10, Seconds{0.5}).OnComplete([&] { completed.push_back("other"); });
  // Lasts 3 frames, so it has completed before the kill at frame 10 and must not be included in
  // the count that Kill returns.
  tweens().Rotate(object, {0, 0, 30}, Seconds{0.05}).OnComplete([&] { completed.push_back("ended before"); });
  Frames(10);
  const Vector3 stoppedAt = object.transform().LocalPosition();

  // Only the move and the scale are still running on this object. The second call returns 0
  // because killed tweens stop counting at once, without waiting for a frame.
  EXPECT_EQ(tweens().Kill(object), 2U);
  EXPECT_EQ(tweens().Kill(object), 0U);
  Frames(30);
  EXPECT_THAT(completed, ElementsAre("ended before", "other"));
  EXPECT_EQ(object.transform().LocalPosition(), stoppedAt);
}

TEST_F(TweensTest, HandleKillStopsOnlyItsTween) {
  bool xCompleted = false;
  TweenHandle x = tweens().LocalMoveX(object, 10, Seconds{0.5}).OnComplete([&] { xCompleted = true; });
  TweenHandle scale = tweens().LocalScale(object, {2, 2, 2}, Seconds{0.5});
  // Killed before any frame has run, so x must stay at 0 while the scale tween on the same object
  // goes on to its end.
  x.Kill();
  EXPECT_FALSE(x.IsActive());
  Frames(30);
  EXPECT_FALSE(xCompleted);
  EXPECT_EQ(object.transform().LocalPosition().x, 0.0F);
  EXPECT_EQ(object.transform().LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(TweenHandle{}.IsActive());
}

// Inside its own callback a tween no longer counts as live, so Kill finds nothing and cannot hit
// the tween that is chained next. The chained tween starts from the reached 10 and does not move
// in the frame that created it, which is why x is 10 after 30 frames and 5 after 15 more.
TEST_F(TweensTest, CompletionMayChainATweenOnTheSameTarget) {
  tweens().LocalMoveX(object, 10, Seconds{0.5}).OnComplete([this] {
    EXPECT_EQ(tweens().Kill(object), 0U);
    tweens().LocalMoveX(object, 0, Seconds{0.5}).SetEase(Ease::Linear);
  });
  Frames(30);
  EXPECT_EQ(object.transform().LocalPosition().x, 10.0F);
  Frames(15);
  EXPECT_NEAR(object.transform().LocalPosition().x, 5.0F, 1e-3F);
  Frames(15);
  EXPECT_EQ(object.transform().LocalPosition().x, 0.0F);
}

TEST_F(TweensTest, CompletionThatKillsATweenEndingInTheSameFrameStopsItsCompletion) {
  auto& other = runtime.CreateGameObject("other");
  auto& third = runtime.CreateGameObject("third");
  bool otherCompleted = false;
  bool thirdCompleted = false;
  // All three tweens end in this frame. This one was started first and its callback must run
  // before the second completes; Kill returning 1 shows that the second still counts as live at
  // that point.
  tweens().LocalMoveX(object, 10, Seconds{0.5}).OnComplete([&] { EXPECT_EQ(tweens().Kill(other), 1U); });
  tweens().LocalMoveX(other, 10, Seconds{0.5}).OnComplete([&] { otherCompleted = true; });
  tweens().LocalMoveX(third, 10, Seconds{0.5}).OnComplete([&] { thirdCompleted = true; });
  Frames(30);
  EXPECT_FALSE(otherCompleted);
  // The kill mid-pass must not make the pass skip the tweens after it.
  EXPECT_TRUE(thirdCompleted);
  EXPECT_EQ(tweens().ActiveCount(), 0U);
}

// The value is applied inside the LocalScale call, before OnComplete can attach its callback.
// Putting completion off to the next frame is what lets that callback run at all.
TEST_F(TweensTest, ZeroDurationAppliesAtOnceAndCompletesNextFrame) {
  int completions = 0;
  tweens().LocalScale(object, {0, 0, 0}, Seconds{0}).OnComplete([&] { ++completions; });
  EXPECT_EQ(object.transform().LocalScale(), (Vector3{0, 0, 0}));
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
  Frames(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ZeroDurationKilledBeforeTheFrameNeverCompletes) {
  bool completed = false;
  tweens().LocalScale(object, {0, 0, 0}, Seconds{0}).OnComplete([&] { completed = true; });
  // Although its value is already applied, the tween counts as live until the next frame, so it
  // can still be killed and its callback withheld.
  EXPECT_EQ(tweens().Kill(object), 1U);
  Frames(1);
  EXPECT_FALSE(completed);
}

// --- lifetime ----------------------------------------------------------------------------

TEST_F(TweensTest, DestroyedTargetDropsItsTweensUncompleted) {
  auto& parent = runtime.CreateGameObject("parent");
  object.SetParent(&parent);
  bool completed = false;
  TweenHandle tween = tweens().Move(object, {10, 0, 0}, Seconds{0.5}).OnComplete([&] { completed = true; });
  tweens().LocalScale(parent, {2, 2, 2}, Seconds{0.5});
  Frames(29);
  // Destroying the parent takes the child with it, one frame before the child's tween would have
  // completed. The handle must report this at once, and the later frames must not write to the
  // destroyed objects. From here on the test no longer touches object.
  runtime.Destroy(parent);
  EXPECT_FALSE(tween.IsActive());
  Frames(1);
  EXPECT_EQ(tweens().ActiveCount(), 0U);
  EXPECT_FALSE(completed);
  Frames(30);
}

TEST_F(TweensTest, RemovedUiComponentDropsItsTweenButTheObjectLives) {
  auto& rect = object.AddComponent<RectTransform>();
  auto& label = object.AddComponent<TextLabel>();
  tweens().AnchorPos(rect, {100, 0}, Seconds{0.5});
  tweens().TypeText(label, "hello", Seconds{0.5});
  tweens().LocalMoveX(object, 10, Seconds{0.5});
  // Only the components go, so the tweens that write to them must end while the move, which
  // targets the object's transform, runs to its full 10 units.
  runtime.Destroy(rect);
  runtime.Destroy(label);
  Frames(30);
  EXPECT_EQ(object.transform().LocalPosition().x, 10.0F);
  EXPECT_EQ(tweens().ActiveCount(), 0U);
}

TEST_F(TweensTest, UiTweenTargetIsTheComponentsObject) {
  auto& rect = object.AddComponent<RectTransform>();
  tweens().AnchorPos(rect, {100, 0}, Seconds{0.5});
  // The tween was started on the component, yet it is found through the GameObject that owns it.
  EXPECT_EQ(tweens().Kill(object), 1U);
}

// A component without behaviour of its own, used only as something a tween can be linked to and
// that can be destroyed.
class Anchor : public Component {
 public:
  using Component::Component;
};

// The link is to a component on a different object, so the moved object outlives it. Destroying
// the owner after 10 of 30 frames must stop the tween where it is, without completing it or
// jumping to the target.
TEST_F(TweensTest, LinkedTweenEndsWithItsComponent) {
  auto& owner = runtime.CreateGameObject("owner").AddComponent<Anchor>();
  bool completed = false;
  TweenHandle tween =
      tweens().LocalMoveX(object, 10, Seconds{0.5}).SetLink(owner).OnComplete([&] { completed = true; });
  Frames(10);
  runtime.Destroy(owner);
  Frames(30);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_LT(object.transform().LocalPosition().x, 10.0F);
}

// --- typing ------------------------------------------------------------------------------

struct TypingCase {
  const char* text;
  int frames;
  const char* shown;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << '"' << c.text << "\" after " << c.frames << " frames"; }

class TextTyping : public TweensTest, public ::testing::WithParamInterface<TypingCase> {};

// The number of characters shown is the elapsed share times the visible length, rounded to
// nearest: for four characters, 7 of 60 frames give 0.47 and show none, while 8 give 0.53 and show
// one.
TEST_P(TextTyping, ShowsTheRoundedShareOfVisibleCharacters) {
  const TypingCase c = GetParam();
  auto& label = object.AddComponent<TextLabel>();
  tweens().TypeText(label, c.text, Seconds{1}).SetEase(Ease::Linear);
  Frames(c.frames);
  EXPECT_EQ(label.Text(), c.shown);
}

// Tags do not count as visible characters, and a tag still open at the cut is closed: 18 frames
// show 3 of 10 letters inside a complete color pair. The last case counts characters and not
// bytes, since 48 frames show 8 of 10 although several take more than one byte in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Progress, TextTyping,
    ::testing::Values(
        // Four characters over 60 frames: the first appears when 0.125 of the time is past.
        TypingCase{"abcd", 7, ""}, TypingCase{"abcd", 8, "a"}, TypingCase{"abcd", 52, "abc"},
        TypingCase{"abcd", 53, "abcd"}, TypingCase{"<color=#ff0000>abcde</color>fghij", 18, "<color=#ff0000>abc</color>"},
        TypingCase{"<color=#ff0000>abcde</color>fghij", 36, "<color=#ff0000>abcde</color>f"},
        TypingCase{"<color=#ff0000>abcde</color>fghij", 60, "<color=#ff0000>abcde</color>fghij"},
        TypingCase{"Grüße, 世界!", 48, "Grüße, 世"}));

TEST_F(TweensTest, TypingHonoursTheLabelsRichTextFlag) {
  auto& label = object.AddComponent<TextLabel>();
  // With rich text off, the tag is plain text and counts towards the length. The string then has
  // 10 characters, and 12 of 60 frames show the first two, cutting through the tag.
  label.SetRichText(false);
  tweens().TypeText(label, "<b>abcdefg", Seconds{1}).SetEase(Ease::Linear);
  Frames(12);
  EXPECT_EQ(label.Text(), "<b");
}

}  // namespace
}  // namespace tandem::platform
