/*
 * Checks AnimationController as a store of named parameters that also picks a sprite. Writes go
 * into a history with game time, and a changed bool or integer starts a new state whose age is
 * handed to the pose selector. The resulting pose can be read at once or be put on a target
 * SpriteRenderer by the frame hook. The tests share one fixture and move time on through its
 * Runtime, since state age and history stamps both come from that clock.
 */
#include "platform/scene/AnimationController.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"

namespace tandem::platform {
namespace {

constexpr Seconds kFrame{1.0 / 60};

// The members depend on each other in the order they are declared: the object is created by the
// runtime and the controller is added to the object. Reordering them would use a member before it
// is initialized.
class AnimationControllerTest : public ::testing::Test {
 protected:
  Runtime runtime;
  GameObject& object = runtime.CreateGameObject("hero");
  AnimationController& animation = object.AddComponent<AnimationController>();
};

TEST_F(AnimationControllerTest, UnknownAndMistypedReadsAreZero) {
  EXPECT_FALSE(animation.GetBool("IsPushingHard"));
  EXPECT_EQ(animation.GetInteger("BlendState"), 0);
  EXPECT_EQ(animation.GetFloat("Speed"), 0.0f);

  // A read of the wrong type gives that type's zero and does not convert: the integer 3 reads as
  // false and 0.0, not as true and 3.0.
  animation.SetInteger("State", 3);
  EXPECT_FALSE(animation.GetBool("State"));
  EXPECT_EQ(animation.GetFloat("State"), 0.0f);
  EXPECT_EQ(animation.GetInteger("State"), 3);
}

TEST_F(AnimationControllerTest, KeepsTheLastValueOfEachParameter) {
  animation.SetBool("Fire", true);
  animation.SetInteger("BlendState", 2);
  animation.SetFloat("Speed", 1.5f);
  animation.SetBool("Fire", false);
  animation.SetInteger("BlendState", -1);

  EXPECT_FALSE(animation.GetBool("Fire"));
  EXPECT_EQ(animation.GetInteger("BlendState"), -1);
  EXPECT_FLOAT_EQ(animation.GetFloat("Speed"), 1.5f);
}

TEST_F(AnimationControllerTest, HistoryRecordsEveryWriteWithGameTime) {
  animation.SetInteger("State", 0);
  runtime.Frame(kFrame);
  // The same value again, one frame later, must still add an entry with its own time of 1/60 s.
  animation.SetInteger("State", 0);
  runtime.RunFor(Seconds{0.5}, kFrame);
  animation.SetBool("Angry", true);

  const auto& history = animation.History();
  ASSERT_EQ(history.size(), 3u) << "repeated values are writes too";
  EXPECT_EQ(history[0].name, "State");
  // The comparison covers the stored type as well as the value, so an integer 0 does not equal
  // false.
  EXPECT_EQ(history[0].value, AnimationController::Value{0});
  EXPECT_NEAR(history[0].time.Value(), 0.0, 1e-9);
  EXPECT_NEAR(history[1].time.Value(), 1.0 / 60, 1e-9);
  EXPECT_EQ(history[2].name, "Angry");
  EXPECT_EQ(history[2].value, AnimationController::Value{true});
  EXPECT_NEAR(history[2].time.Value(), 0.5 + 1.0 / 60, 1e-9);
}

TEST_F(AnimationControllerTest, HistoryDropsTheOldestBeyondCapacity) {
  const int extra = 5;
  // Writes 0 up to capacity + 4. The five oldest, 0 to 4, must go, which leaves 5 at the front and
  // capacity + 4 at the back.
  for (int i = 0; i < static_cast<int>(AnimationController::kHistoryCapacity) + extra; ++i)
    animation.SetInteger("BlendState", i);

  const auto& history = animation.History();
  ASSERT_EQ(history.size(), AnimationController::kHistoryCapacity);
  EXPECT_EQ(std::get<int>(history.front().value), extra);
  EXPECT_EQ(std::get<int>(history.back().value), static_cast<int>(AnimationController::kHistoryCapacity) + extra - 1);
}

/// Two-frame run cycle of 0.1 s per frame while "BlendState" is 1; idle otherwise.
const Sprite& RunCycle(const AnimationController& a, Seconds timeInState) {
  static const Sprite idle{"idle"}, run[2] = {{"run-0"}, {"run-1"}};
  if (a.GetInteger("BlendState") != 1) return idle;
  // The small addition guards against rounding: frame times that sum to just under 0.1 would
  // otherwise still pick the first picture. At 0.15 s the index is 1, and at 0.25 s it is 2 % 2 =
  // 0.
  return run[static_cast<int>(timeInState.Value() / 0.1 + 1e-6) % 2];
}

TEST_F(AnimationControllerTest, NoSelectorMeansNoPose) { EXPECT_TRUE(animation.CurrentPose().Empty()); }

TEST_F(AnimationControllerTest, PoseFollowsParametersAndTimeInState) {
  animation.SetPoseSelector(RunCycle);
  EXPECT_EQ(animation.CurrentPose().name, "idle");

  runtime.RunFor(Seconds{1.0}, kFrame);
  // No frame runs between this write and the read below, so the pose has to be worked out on
  // request.
  animation.SetInteger("BlendState", 1);
  EXPECT_EQ(animation.CurrentPose().name, "run-0") << "a new state starts its clip from the first frame";
  runtime.RunFor(Seconds{0.1}, kFrame);
  EXPECT_EQ(animation.CurrentPose().name, "run-1");
}

TEST_F(AnimationControllerTest, OnlyBoolAndIntChangesStartANewState) {
  animation.SetPoseSelector(RunCycle);
  animation.SetInteger("BlendState", 1);
  const Seconds start = animation.StateStart();

  runtime.RunFor(Seconds{0.1}, kFrame);
  // If any of these three writes began a new state, its age would be 0 and the pose would fall
  // back to run-0.
  animation.SetInteger("BlendState", 1);  // written again every frame by game code
  animation.SetFloat("Speed", 4.0f);
  animation.SetBool("IsPushingHard", false);  // unset bools read false already
  EXPECT_EQ(animation.StateStart(), start);
  EXPECT_EQ(animation.CurrentPose().name, "run-1");

  // A real change from false to true restarts the clip, even though BlendState, the parameter that
  // RunCycle looks at, stays at 1.
  animation.SetBool("IsPushingHard", true);
  EXPECT_EQ(animation.StateStart(), runtime.Time().Now());
  EXPECT_EQ(animation.CurrentPose().name, "run-0");
}

TEST_F(AnimationControllerTest, FrameHookShowsThePoseOnTheTarget) {
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite({"authored"});
  animation.SetTarget(&sprite);
  runtime.Frame(kFrame);
  EXPECT_EQ(sprite.GetSprite().name, "authored") << "without a selector the authored picture stays";

  animation.SetPoseSelector(RunCycle);
  animation.SetInteger("BlendState", 1);
  runtime.Frame(kFrame);
  EXPECT_EQ(sprite.GetSprite().name, "run-0");

  // The return type is spelled out because a lambda would otherwise deduce a copy instead of a
  // reference.
  animation.SetPoseSelector([](const AnimationController&, Seconds) -> const Sprite& {
    static const Sprite none;
    return none;
  });
  runtime.Frame(kFrame);
  EXPECT_EQ(sprite.GetSprite().name, "run-0") << "an empty pose leaves the picture alone";

  animation.SetPoseSelector(RunCycle);
  // With BlendState 0 the selector would answer idle, so a hook that still ran would visibly
  // replace run-0.
  animation.SetInteger("BlendState", 0);
  object.SetActive(false);
  runtime.Frame(kFrame);
  EXPECT_EQ(sprite.GetSprite().name, "run-0") << "an inactive controller does not update its target";
}

TEST_F(AnimationControllerTest, FramesNobodyDrawsLeaveTheTargetToTheNextDrawnOne) {
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  sprite.SetSprite({"authored"});
  animation.SetTarget(&sprite);
  animation.SetPoseSelector(RunCycle);
  // Parameters and game time go on while drawing is off; what stops is the update of the target.
  runtime.DrawFrames(false);
  animation.SetInteger("BlendState", 1);
  runtime.RunFor(Seconds{0.15}, kFrame);
  EXPECT_EQ(sprite.GetSprite().name, "authored");
  runtime.DrawFrames(true);
  // This frame brings the state's age to about 0.167 s, which selects run-1. Counting from the
  // first drawn frame would show run-0.
  runtime.Frame(kFrame);
  EXPECT_EQ(sprite.GetSprite().name, "run-1") << "the pose of the time in the state, as if drawn all along";
}

}  // namespace
}  // namespace tandem::platform
