#include "characters/PlayerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "characters/CharacterAnimation.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "platform/scene/AnimationController.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SpriteRenderer.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using Button = InputScript::Button;
using test::GameFixture;
using test::LevelSketch;

class PlayerControllerTest : public GameFixture {
 protected:
  void StartOnFloor() {
    Start({LevelSketch().Floor().Build()});
    Build();
    Frames(5);  // settle on the floor
  }
};

TEST_F(PlayerControllerTest, RunSpeedIsReachedAndLostWithinOnePhysicsStep) {
  StartOnFloor();
  Press(Button::Right);
  Frames(2);  // the press lands in the input step; the next frame's step moves
  EXPECT_NEAR(BodyOf(P1()).Velocity().x, 10.0f, 1e-3f);
  EXPECT_NEAR(BodyOf(P2()).Velocity().x, 10.0f, 1e-3f);
  Release(Button::Right);
  Frames(2);
  EXPECT_NEAR(BodyOf(P1()).Velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, SmoothDampJumpsToTheTargetWithoutOvershoot) {
  platform::Vector2 state{};
  const auto out = PlayerController::SmoothDamp({0.0f, -3.0f}, {10.0f, -3.0f}, state, 0.0f, 0.02f);
  EXPECT_NEAR(out.x, 10.0f, 1e-3f);
  EXPECT_LE(out.x, 10.0f);
  EXPECT_FLOAT_EQ(out.y, -3.0f);
}

TEST_F(PlayerControllerTest, FacingChangesOnlyBeyondOneHundredth) {
  struct Step {
    float move;
    bool facingRight;
  };
  // Starts facing right; exactly ±0.01 keeps whatever the facing was.
  bool facingRight = true;
  for (const Step step : {Step{-0.01f, true}, Step{-0.02f, false}, Step{0.01f, false}, Step{0.0f, false},
                          Step{0.02f, true}}) {
    facingRight = PlayerController::FacingAfter(facingRight, step.move);
    EXPECT_EQ(facingRight, step.facingRight) << "move " << step.move;
  }
}

TEST_F(PlayerControllerTest, TheSpriteShowsTheFacingOfTheLastMoveAlsoAfterTheMoveEnds) {
  StartOnFloor();
  for (const auto& [move, facingRight] : {std::pair{&PlayerController::MoveLeft, false},
                                          std::pair{&PlayerController::CancelMove, false},
                                          std::pair{&PlayerController::MoveRight, true}}) {
    (P1().*move)();
    P1().OnFrame();
    EXPECT_EQ(P1().FacingRight(), facingRight);
    EXPECT_EQ(P1().Skins()[0].sprite->FlipX(), !facingRight);
  }
}

struct BlendCase {
  bool grounded;
  platform::Vector2 velocity;
  float blendState;
};

class PlayerAnimation : public PlayerControllerTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(PlayerAnimation, BlendStateFollowsVelocityWithStrictComparisons) {
  StartOnFloor();
  auto& animation = *P1().CurrentAnimation();
  CharacterAnimation::Show(animation, PlayerController::MotionFor(GetParam().grounded, GetParam().velocity));
  EXPECT_EQ(animation.GetFloat("BlendState"), GetParam().blendState);
  EXPECT_EQ(CharacterAnimation::Shown(animation), PlayerController::MotionFor(GetParam().grounded, GetParam().velocity));
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerAnimation,
                         ::testing::Values(BlendCase{true, {0.0f, 0.0f}, 0.0f}, BlendCase{true, {1.0f, 0.0f}, 0.0f},
                                           BlendCase{true, {1.01f, 0.0f}, 1.0f}, BlendCase{true, {-5.0f, 0.0f}, 1.0f},
                                           BlendCase{false, {0.0f, 4.0f}, 2.0f}, BlendCase{false, {0.0f, -2.99f}, 2.0f},
                                           BlendCase{false, {0.0f, -3.0f}, 3.0f}, BlendCase{false, {9.0f, -20.0f}, 3.0f}));

TEST_F(PlayerControllerTest, EachFrameShowsTheRunOnTheGroundAndTheFallInTheAir) {
  StartOnFloor();
  auto& animation = *P1().CurrentAnimation();
  ASSERT_TRUE(P1().IsGrounded());
  BodyOf(P1()).SetVelocity({5.0f, 0.0f});
  P1().OnFrame();
  EXPECT_EQ(animation.GetFloat("BlendState"), 1.0f);
  // Lifted five units over the floor (the level ends not far above it): 0.2 s later it
  // falls at about 16 units/s and is still in the air.
  P1().transform().SetPosition({0.0f, -4.0f, 0.0f});
  RunFor(0.2);
  ASSERT_FALSE(P1().IsGrounded());
  EXPECT_EQ(animation.GetFloat("BlendState"), 3.0f);
}

TEST_F(PlayerControllerTest, PushingTheShutDoorFreezesBlendStateUntilTheDoorIsActivated) {
  StartOnFloor();
  auto& animation = *P1().CurrentAnimation();
  ASSERT_TRUE(P1().IsGrounded());
  // Focused on the door, but alone in the zone: the push only sounds and the door stays shut.
  P1().Interaction()->OnTriggerBegin(*TheManager().door->gameObject().GetComponent<platform::Collider2D>());
  P1().Interaction()->Interact();
  ASSERT_TRUE(P1().Interaction()->IsPushingDoor());
  BodyOf(P1()).SetVelocity({5.0f, 0.0f});
  P1().OnFrame();
  EXPECT_TRUE(animation.GetBool("IsPushingHard"));
  EXPECT_EQ(animation.GetFloat("BlendState"), 0.0f);
  TheManager().door->doorActivated = true;
  P1().OnFrame();
  EXPECT_TRUE(animation.GetBool("IsPushingHard"));  // still pushing
  EXPECT_EQ(animation.GetFloat("BlendState"), 1.0f);
  P1().Interaction()->StopInteract();
  P1().OnFrame();
  EXPECT_FALSE(animation.GetBool("IsPushingHard"));
}

/// A ledge ending at x = 0 for the first character; the second runs on a high shelf.
LevelDescription Ledge() {
  return LevelSketch()
      .Ground({-15.0f, -11.0f}, {30.0f, 2.0f})
      .Ground({0.0f, 4.0f}, {40.0f, 1.0f})
      .Spawns({-2.0f, -9.1f}, {-2.0f, 5.4f}, {15.0f, 7.0f})
      .Build();
}

struct CoyoteCase {
  const char* name;
  double jumpAfter;  // seconds after the ground was lost, at least
  bool accepted;
};

class PlayerCoyote : public GameFixture, public ::testing::WithParamInterface<CoyoteCase> {};

TEST_P(PlayerCoyote, JumpIsAcceptedOnlyWithinTheGraceAfterLeavingALedge) {
  Start({Ledge()});
  Build();
  Frames(5);
  Press(Button::Right);
  while (P1().IsGrounded() && Now() < 2.0) Frames(1);
  ASSERT_FALSE(P1().IsGrounded());
  const double lost = P1().TimeLeftGround().Value();
  while (runtime_.Time().Now().Value() - lost < GetParam().jumpAfter) Frames(1);
  P1().Jump();
  EXPECT_EQ(P1().IsJumping(), GetParam().accepted) << "after " << runtime_.Time().Now().Value() - lost << " s";
}

// The grace is 3/60 s plus a 0.015 s allowance: just under 0.065 s.
INSTANTIATE_TEST_SUITE_P(Window, PlayerCoyote,
                         ::testing::Values(CoyoteCase{"just_inside", 0.045, true}, CoyoteCase{"just_outside", 0.066, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerControllerTest, JumpInTheFrameOfWalkingOffIsAccepted) {
  Start({Ledge()});
  Build();
  Frames(5);
  ASSERT_TRUE(P1().IsGrounded());
  // Past the ledge before any physics step noticed: the query inside Jump records the
  // moment the ground went missing, which opens the window.
  P1().transform().SetPosition({1.0f, -9.1f, 0.0f});
  P1().Jump();
  EXPECT_TRUE(P1().IsJumping());
  EXPECT_EQ(P1().TimeLeftGround(), runtime_.Time().Now());
}

TEST_F(PlayerControllerTest, JumpWhileRisingIsIgnoredAndTheAirJumpNeedsALedge) {
  StartOnFloor();
  Press(Button::Jump);
  Frames(3);
  ASSERT_TRUE(P1().IsJumping());
  Press(Button::Jump);
  Frames(2);
  Release(Button::Jump);  // early release: heavy gravity, no longer rising
  Frames(2);
  ASSERT_FALSE(P1().IsJumping());
  P1().Jump();  // airborne, and a jump from the ground opened no grace window
  EXPECT_FALSE(P1().IsJumping());
}

TEST_F(PlayerControllerTest, HoldingJumpGoesHigherThanATap) {
  StartOnFloor();
  const double ground = P1().transform().Position().y;
  auto peakOfJump = [&](bool hold) {
    Press(Button::Jump);
    if (!hold) Release(Button::Jump);  // a tap: released in the same input step
    double peak = ground;
    for (int frame = 0; frame < 90; ++frame) {
      Frames(1);
      peak = std::max(peak, static_cast<double>(P1().transform().Position().y));
    }
    if (hold) Release(Button::Jump);
    Frames(30);
    return peak - ground;
  };
  const double tap = peakOfJump(false);
  const double hold = peakOfJump(true);
  // 20 units/s up against gravity 9.81 × 5 (held) or × 8 (released at once).
  EXPECT_NEAR(hold, 400.0 / (2 * 9.81 * 5), 0.3);
  EXPECT_NEAR(tap, 400.0 / (2 * 9.81 * 8), 0.3);
  EXPECT_GT(hold - tap, 1.0);
}

/// Reads a body's velocity in each physics step after the characters' own step work,
/// i.e. what that work wrote, before the world adds this step's gravity.
class VelocityProbe : public platform::Component {
 public:
  VelocityProbe(platform::GameObject& owner, platform::Rigidbody2D& body) : Component(owner), body_(body) {}
  void OnFixedStep() override { written.push_back(body_.Velocity().y); }
  std::vector<float> written;

 private:
  platform::Rigidbody2D& body_;
};

TEST_F(PlayerControllerTest, FallSpeedIsCappedOverALongFall) {
  Start({LevelSketch().Ground({0.0f, -12.0f}, {60.0f, 1.0f}).Spawns({-2.0f, 12.0f}, {2.0f, 12.0f}, {15.0f, -9.0f}).Build()});
  Build();
  auto& probe = runtime_.CreateGameObject("probe").AddComponent<VelocityProbe>(BodyOf(P1()));
  RunFor(1.5);
  ASSERT_FALSE(probe.written.empty());
  EXPECT_GE(*std::min_element(probe.written.begin(), probe.written.end()), -30.0f);
  EXPECT_GT(std::count(probe.written.begin(), probe.written.end(), -30.0f), 10);  // capped for a while
  EXPECT_TRUE(P1().IsGrounded());
}

TEST_F(PlayerControllerTest, OnStartAndDieRemoveOnlyACarriedKey) {
  StartOnFloor();
  auto& key = runtime_.CreateGameObject("key", &P1().gameObject());
  ASSERT_EQ(P1().gameObject().ChildCount(), PlayerController::kOwnChildCount + 1);
  P1().OnStart(false);
  Frames(1);
  EXPECT_EQ(P1().gameObject().ChildCount(), PlayerController::kOwnChildCount);
  EXPECT_EQ(runtime_.Find("key"), nullptr);
  (void)key;
  runtime_.CreateGameObject("key2", &P1().gameObject());
  P1().Die();
  Frames(1);
  EXPECT_EQ(P1().gameObject().ChildCount(), PlayerController::kOwnChildCount);
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_EQ(Played("die"), 1);
}

TEST_F(PlayerControllerTest, DyingMidRiseKeepsTheJumpGravityIntoTheNextLevel) {
  StartOnFloor();
  Press(Button::Jump);
  Frames(3);
  ASSERT_TRUE(P1().IsJumping());
  P1().Die();
  Build();
  EXPECT_EQ(BodyOf(P1()).GravityScale(), P1().Settings().jumpGravityScale);
  EXPECT_FALSE(P1().IsJumping());
  EXPECT_TRUE(P1().HasControl());
}

TEST_F(PlayerControllerTest, JumpLandAndDieMakeTheirSounds) {
  StartOnFloor();
  Press(Button::Jump);
  Release(Button::Jump);
  RunFor(1.0);
  EXPECT_EQ(Played("jump"), 1);  // both characters at once: one sound, not one twice as loud
  EXPECT_GE(Played("land"), 1);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

class PlayerFrictionTest : public test::GameFixture {};

TEST_F(PlayerFrictionTest, RunningOverFlushFloorSeamsKeepsFullSpeed) {
  // Six separate, touching floor blocks.
  test::LevelSketch sketch;
  for (int i = 0; i < 6; ++i) sketch.Ground({-15.0f + 5.0f * static_cast<float>(i), -11.0f}, {5.0f, 2.0f});
  sketch.Spawns({-16.0f, -9.1f}, {-14.0f, -9.1f}, {20.0f, -8.0f});
  Start({sketch.Build()});
  Build();
  Frames(5);
  Press(InputScript::Button::Right);
  Frames(3);
  for (int frame = 0; frame < 100; ++frame) {
    Frames(1);
    ASSERT_NEAR(BodyOf(P1()).Velocity().x, 10.0f, 0.05f) << "snagged at x = " << P1().transform().Position().x;
    ASSERT_NEAR(BodyOf(P1()).Velocity().y, 0.0f, 0.05f) << "bumped at x = " << P1().transform().Position().x;
  }
}

// An ice bridge is a row of unit blocks flush with each other and with the ground, at whole
// numbers: every jump onto it or just before it lands by a seam, and a character whose
// leading corner came down within a centimetre of one stopped dead there (ground blocks
// laid the same way caught as often). Bridges starting at a hundred offsets over a metre,
// each jumped onto by both characters from a run: neither may slow while on top.
TEST_F(PlayerFrictionTest, LandingOnOrJustBeforeAnIceBridgeKeepsTheRun) {
  constexpr int kBridges = 100;
  std::vector<LevelDescription> levels;
  for (int i = 0; i < kBridges; ++i) {
    const float start = -6.0f + 0.01f * static_cast<float>(i);
    test::LevelSketch sketch;
    sketch.Ground({start - 15.0f, -11.0f}, {30.0f, 2.0f});
    for (int block = 0; block < 6; ++block)
      sketch.Add(LevelObjectKind::Ice, {start + 0.5f + static_cast<float>(block), -10.5f}, {1.0f, 1.0f});
    sketch.Ground({start + 21.0f, -11.0f}, {30.0f, 2.0f});
    sketch.Spawns({-13.0f, -9.1f}, {-11.0f, -9.1f}, {20.0f, -8.0f});
    levels.push_back(sketch.Build());
  }
  Start(levels);
  std::string snags;
  for (int i = 0; i < kBridges; ++i) {
    bool snagged = false;
    Build(i + 1);
    Frames(5);
    Press(InputScript::Button::Right);
    Frames(20);
    Press(InputScript::Button::Jump);
    Frames(2);
    Release(InputScript::Button::Jump);
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      for (PlayerController* player : {&P1(), &P2()}) {
        const platform::Vector3 at = player->transform().Position();
        // On top: the ice under it may have given way since, as it should.
        const bool onTop = at.y > -9.11f;
        if (snagged || !onTop || !player->HasControl() || std::abs(BodyOf(*player).Velocity().x - 10.0f) <= 0.5f)
          continue;
        snagged = true;
        snags += " bridge " + std::to_string(i) + " x " + std::to_string(at.x) + ";";
      }
    }
    Release(InputScript::Button::Right);
    Frames(2);
  }
  EXPECT_EQ(snags, "");
}

TEST_F(PlayerFrictionTest, RunningIntoAWallInTheAirDoesNotHoldTheCharacterUp) {
  test::LevelSketch sketch;
  sketch.Floor().Ground({0.0f, 0.0f}, {1.0f, 20.0f}).Spawns({-3.0f, 5.0f}, {-6.0f, 5.0f}, {15.0f, -8.0f});
  Start({sketch.Build()});
  Build();
  Press(InputScript::Button::Right);
  RunFor(1.0);
  EXPECT_TRUE(P1().IsGrounded());  // slid down the wall to the floor
  EXPECT_LT(P1().transform().Position().y, -8.5f);
  EXPECT_LT(P1().transform().Position().x, -0.5f);
}

}  // namespace
}  // namespace tandem
