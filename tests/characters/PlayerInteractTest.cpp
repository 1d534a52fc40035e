/*
 * Checks what happens when a character touches portals, holes, keys, cages, barriers and the exit
 * door. Every test hands a level description to Start and then calls Build, and only after that
 * uses the characters or the manager. From there a test either steps frames under scripted input,
 * so that contacts arise from movement, or calls OnTriggerBegin and OnTriggerEnd on a character's
 * Interaction directly, which checks the response to one contact without any walking. The door
 * tests follow a push along its timeline, and the last tests swap a fake level in through PlaysIn
 * to see what a character asks of its level and tells it.
 */
#include "characters/PlayerInteract.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/CharacterLevel.h"
#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SpriteRenderer.h"
#include "support/GameFixture.h"
#include "screens/EndgameUI.h"
#include "screens/LoseGameUI.h"
#include "support/LevelSketch.h"
#include "world/DrawOrder.h"

namespace tandem {
namespace {

using Button = InputScript::Button;
using test::GameFixture;
using test::LevelSketch;

using PlayerInteractTest = GameFixture;

// One starting position and the side on which the character should come out.
struct PortalCase {
  float x;
  float expectedX;  // in units of the screen half-width: ±(width − 1)
};

class PlayerPortal : public PlayerInteractTest, public ::testing::WithParamInterface<PortalCase> {};

TEST_P(PlayerPortal, WrapsToOneUnitInsideTheOppositeEdgeKeepingHeightAndVelocity) {
  Start({LevelSketch().Floor().Build()});
  Build();
  const float width = TheManager().width;
  P1().transform().SetPosition({GetParam().x, 3.0f, 0.0f});
  BodyOf(P1()).SetVelocity({-10.0f, 2.0f});
  P1().Interaction()->OnTriggerBegin(Tagged("Portal"));
  // Only the sign of expectedX is read. The size comes from the built manager, so the cases hold
  // for any width: from x = -24 the sign is positive and the result is width - 1, from x = 24 it
  // is 1 - width.
  const float expected = GetParam().expectedX > 0 ? width - 1.0f : 1.0f - width;
  EXPECT_FLOAT_EQ(P1().transform().Position().x, expected);
  EXPECT_FLOAT_EQ(P1().transform().Position().y, 3.0f);
  EXPECT_EQ(BodyOf(P1()).Velocity(), (platform::Vector2{-10.0f, 2.0f}));
}

// The last two cases sit on either side of the middle, where the choice of edge flips: 0 goes to
// the left edge, -0.001 to the right.
INSTANTIATE_TEST_SUITE_P(Sides, PlayerPortal,
                         ::testing::Values(PortalCase{-24.0f, 1.0f}, PortalCase{24.0f, -1.0f},
                                           PortalCase{0.0f, -1.0f},  // x = 0 counts as the right side
                                           PortalCase{-0.001f, 1.0f}));

TEST_F(PlayerInteractTest, RunningOutAtTheLeftEdgeComesBackAtTheRight) {
  LevelSketch sketch;
  sketch.Floor();
  auto& portal = sketch.Add(LevelObjectKind::Portal, {0.0f, -7.5f}, {1.0f, 5.0f}, PortalSettings{true});
  (void)portal;
  Start({sketch.Build()});
  Build();
  Frames(3);
  Press(Button::Left);
  bool wrapped = false;
  // Stops at the first frame after the jump, because the button is still held and further frames
  // would carry the character away from the edge. The 180 frames only bound the wait.
  for (int frame = 0; frame < 180 && !wrapped; ++frame) {
    Frames(1);
    wrapped = P1().transform().Position().x > 10.0f;
  }
  EXPECT_TRUE(wrapped);
  // The tolerance leaves room for movement in the frame of the jump; at 10 units/s a frame covers
  // about 0.17 units.
  EXPECT_NEAR(P1().transform().Position().x, TheManager().width - 1.0f, 0.5f);
}

TEST_F(PlayerInteractTest, HoleMovesTheCharacterToItsExit) {
  LevelSketch sketch;
  sketch.Floor();
  // The exit goes in first so that LastId can give its id to the entrance, whose settings name the
  // exit by id.
  sketch.Add(LevelObjectKind::HoleOut, {10.0f, 6.0f}, {0.0f, 0.0f});
  const int out = sketch.LastId();
  sketch.Add(LevelObjectKind::HoleIn, {0.5f, -9.5f}, {1.0f, 1.0f}, HoleSettings{out, {10.0f, 6.0f}});
  Start({sketch.Build()});
  Build();
  Frames(3);
  Press(Button::Right);
  Frames(18);  // 3 units at 10 units/s
  // The tolerances are wide because the run to the right goes on and the character may already be
  // falling from the exit at y = 6 when the frames end.
  EXPECT_NEAR(P1().transform().Position().x, 10.0f, 2.0f);
  EXPECT_GT(P1().transform().Position().y, 2.0f);
}

TEST_F(PlayerInteractTest, KeyIsCarriedHandedOverAndFreesTheCage) {
  LevelSketch sketch;
  sketch.Floor().Spawns({-8.0f, -9.1f}, {6.0f, -9.1f}, {15.0f, -8.0f});
  // The key lies on the first character's way to the cage: it starts at x = -8, meets the key
  // around -5 and reaches the cage around 6. That is 14 units, about 1.4 s at 10 units/s, well
  // inside the 4 s limit below.
  sketch.Add(LevelObjectKind::Key, {-5.0f, -9.0f}, {1.5f, 0.8f}, KeySettings{false, {-5.0f, -9.0f}, {-5.0f, -9.0f}, 0.0f});
  sketch.Add(LevelObjectKind::Cage, {6.0f, -8.8f}, {2.4f, 2.4f}, CageSettings{false});
  Start({sketch.Build()});
  Build();
  Frames(2);
  EXPECT_FALSE(P2().HasControl());  // held by the cage
  const auto heldAt = P2().transform().Position();

  Press(Button::Right);
  platform::GameObject* key = runtime_.Find("Key2");
  ASSERT_NE(key, nullptr);
  while (key->Parent() != &P1().gameObject() && Now() < 2.0) Frames(1);
  // The wait above also ends on its time limit, so the parent is asserted before anything is
  // checked on a carried key.
  ASSERT_EQ(key->Parent(), &P1().gameObject()) << "picked up";
  // The carried key is the one child beyond the character's own.
  EXPECT_EQ(P1().gameObject().ChildCount(), PlayerController::kOwnChildCount + 1);
  EXPECT_NEAR(key->transform().LocalPosition().x, 1.27f, 1e-5f);
  EXPECT_EQ(key->transform().LocalScale(), (platform::Vector3{-1.0f, 1.0f, 1.0f}));
  // The held character turns with the shared input but stays put.
  Frames(10);
  EXPECT_TRUE(P2().FacingRight());
  // Compared exactly, not within a tolerance: a held character must not drift at all while the
  // shared input says right.
  EXPECT_EQ(P2().transform().Position(), heldAt);

  while (!P2().HasControl() && Now() < 4.0) Frames(1);
  EXPECT_TRUE(P2().HasControl());
  EXPECT_FALSE(runtime_.Find("Cage3")->ActiveSelf());
  // The key is used up by the cage it opens, so both objects end inactive.
  EXPECT_FALSE(key->ActiveSelf());
  EXPECT_EQ(P2().Skins()[0].sprite->SortingOrder(), DrawOrder::kCharacter);
}

TEST_F(PlayerInteractTest, TheOtherCharacterTakesOverACarriedKey) {
  Start({LevelSketch().Floor().Build()});
  Build();
  auto& key = Tagged("Key");
  P1().Interaction()->OnTriggerBegin(key);
  ASSERT_EQ(key.gameObject().Parent(), &P1().gameObject());
  P2().Interaction()->OnTriggerBegin(key);
  EXPECT_EQ(key.gameObject().Parent(), &P2().gameObject());
  // Back to its own children only, so the key has moved from one character to the other and left
  // nothing behind.
  EXPECT_EQ(P1().gameObject().ChildCount(), PlayerController::kOwnChildCount);
}

TEST_F(PlayerInteractTest, BarrierKillsAndStartsOneLoseSequence) {
  Start({LevelSketch().Floor().Build()});
  Build();
  P1().Interaction()->OnTriggerBegin(Tagged("Barrier"));
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_TRUE(TheManager().endGame);
  EXPECT_FALSE(P2().HasControl());  // the lose sequence took control at once
  // The second death comes while the lose sequence of the first is already running, and must not
  // start another.
  P2().Interaction()->OnTriggerBegin(Tagged("Barrier"));
  EXPECT_FALSE(P2().gameObject().ActiveSelf());
  RunFor(0.6);
  // The wait is long enough for the panel to open, so a second sequence would show up here as a
  // count of 2.
  EXPECT_EQ(std::count(notes_.begin(), notes_.end(), "lost panel opened"), 1);
}

TEST_F(PlayerInteractTest, LeavingAnotherObjectKeepsTheFocusedDoor) {
  Start({LevelSketch().Floor().Build()});
  Build();
  auto& zone = *TheManager().door->gameObject().GetComponent<platform::Collider2D>();
  P1().Interaction()->OnTriggerBegin(zone);
  // The character never entered this portal. Ending a contact clears the focus only when the
  // object left is the focused one.
  P1().Interaction()->OnTriggerEnd(Tagged("Portal"));
  EXPECT_EQ(P1().Interaction()->FocusedObject(), &zone.gameObject());
  P1().Interaction()->OnTriggerEnd(zone);
  EXPECT_EQ(P1().Interaction()->FocusedObject(), nullptr);
}

/// Both characters start inside the door zone, or only the first one does.
LevelDescription AtTheDoor(bool both) {
  // The door stands at x = 15. Starts at 14.5 and 15.5 are half a unit from it, while 5 is ten
  // units away and outside its zone.
  return LevelSketch()
      .Floor()
      .Spawns({14.5f, -9.1f}, {both ? 15.5f : 5.0f, -9.1f}, {15.0f, -8.0f})
      .Build();
}

class DoorTest : public GameFixture {};

TEST_F(DoorTest, OnePushWithBothInTheZoneOpensOnceOnTheTimeline) {
  Start({AtTheDoor(true)});
  Build();
  // Contacts are counted as frames run, so the door needs a few before playersTouching can be
  // relied on.
  Frames(3);
  DoorController& door = *TheManager().door;
  ASSERT_EQ(door.playersTouching, 2);
  Press(Button::Push);
  Frames(1);
  // Read after the frame that handled the push, so the times below count from the activation.
  const double pushedAt = Now();
  EXPECT_TRUE(door.doorActivated);
  EXPECT_EQ(Played("openDoor"), 1);  // the second character's call found it activated
  EXPECT_EQ(Played("pushDoor"), 0);
  EXPECT_TRUE(P1().Interaction()->IsPushingDoor());
  // The door keeps a handle on each sequence: the jingle's and the opening's.
  EXPECT_TRUE(door.routine.IsRunning());
  EXPECT_TRUE(door.stopAnim.IsRunning());
  while (Played("winGame") == 0 && Now() < 3.0) Frames(1);
  EXPECT_NEAR(Now() - pushedAt, 0.75, 1.0 / 60.0 + 1e-9);
  // At 0.75 s the jingle's sequence is over but the opening has another quarter of a second to
  // run, so the door is not yet open and only stopAnim is still running.
  EXPECT_FALSE(door.doorIsOpened);
  EXPECT_FALSE(door.routine.IsRunning());
  EXPECT_TRUE(door.stopAnim.IsRunning());
  while (!door.doorIsOpened && Now() < 3.0) Frames(1);
  EXPECT_NEAR(Now() - pushedAt, 1.0, 1e-9);
  EXPECT_FALSE(door.stopAnim.IsRunning());
  EXPECT_EQ(session_.CurrentOutcome(), LevelSession::Outcome::Won);
  Frames(1);
  EXPECT_FALSE(P1().Interaction()->IsPushingDoor());  // the door check stops the push
}

TEST_F(DoorTest, PushWithOneInTheZoneOnlySoundsAndIsLatched) {
  Start({AtTheDoor(false)});
  Build();
  Frames(3);
  DoorController& door = *TheManager().door;
  ASSERT_EQ(door.playersTouching, 1);
  Press(Button::Push);
  Press(Button::Push);  // pressed again without a release: latched
  Frames(2);
  EXPECT_FALSE(door.doorActivated);
  EXPECT_EQ(Played("pushDoor"), 1);
  // Releasing clears the latch. Release and press both come before the next frame, and still count
  // as a new push.
  Release(Button::Push);
  Press(Button::Push);
  Frames(2);
  EXPECT_EQ(Played("pushDoor"), 2);
}

TEST_F(DoorTest, PushHeldFromOutsideTheZoneDoesNotCountOnArrival) {
  Start({LevelSketch().Floor().Spawns({10.0f, -9.1f}, {11.0f, -9.1f}, {15.0f, -8.0f}).Build()});
  Build();
  Frames(3);
  Press(Button::Push);  // nobody at the door: only the latch is set
  Press(Button::Right);
  // 30 frames at 10 units/s are 5 units, which takes the characters from 10 and 11 to about 15 and
  // 16, into the zone with Push still held.
  Frames(30);
  Release(Button::Right);
  Frames(5);
  // With both in the zone, the latch is the only thing left that keeps the door shut, which gives
  // the next check its meaning.
  ASSERT_EQ(TheManager().door->playersTouching, 2);
  EXPECT_FALSE(TheManager().door->doorActivated);
  Release(Button::Push);
  Press(Button::Push);
  Frames(2);
  EXPECT_TRUE(TheManager().door->doorActivated);
}

TEST_F(DoorTest, TheOpeningGoesOnThroughATearDown) {
  Start({AtTheDoor(true)});
  Build();
  Frames(3);
  Press(Button::Push);
  Frames(6);
  // Torn down about 0.1 s after the push, long before the opening ends at 1 s. The sequence must
  // still finish and record the win.
  TheManager().RecycleEndGame();
  RunFor(1.0);
  EXPECT_TRUE(TheManager().door->doorIsOpened);
  EXPECT_EQ(session_.CurrentOutcome(), LevelSession::Outcome::Won);
  Build();
  // No frame has run since the second build, so the characters have not been counted again
  // although they start in the zone. A count left from the first build would show here.
  EXPECT_EQ(TheManager().door->playersTouching, 0);
  EXPECT_FALSE(TheManager().door->doorActivated);
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

class DoorOutcomeTest : public test::GameFixture {};

// Fault pinned: a character killed in the second after the winning push (an enemy walking
// into the door) started the lose sequence too, and the lost panel opened by the result.
TEST_F(DoorOutcomeTest, ADeathAfterTheWinningPushLeavesTheWinStanding) {
  Start({test::LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Barrier({0.0f, -9.5f}, {2.0f, 1.0f}).Build()});
  Build();
  Frames(3);
  Press(InputScript::Button::Push);
  // Far enough in for the door to be activated, but well before it opens at 1 s, so the death
  // falls between the push and the result.
  Frames(6);
  ASSERT_TRUE(TheManager().door->doorActivated);
  P1().transform().SetPosition({0.0f, -8.9f, 0.0f});  // onto the spikes
  RunFor(1.5);
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_FALSE(TheManager().endGame);
  EXPECT_TRUE(EndgameUI::Instance()->gameObject().ActiveSelf());
  EXPECT_FALSE(LoseGameUI::Instance()->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace tandem

namespace tandem {
namespace {

/// A level as a character sees it, recording the deaths reported to it.
class FakeCharacterLevel : public CharacterLevel {
 public:
  [[nodiscard]] platform::LayerMask GroundLayers() const override { return ground; }
  [[nodiscard]] float RightEdge() const override { return rightEdge; }
  [[nodiscard]] bool ExitDoorShut() const override { return false; }
  void CharacterDied(PlayerController& character) override { died.push_back(&character); }

  // Empty unless a test fills it, which stands for a level without any ground to stand on.
  platform::LayerMask ground{};
  float rightEdge = 0.0f;
  std::vector<PlayerController*> died;
};

using CharacterLevelTest = test::GameFixture;

TEST_F(CharacterLevelTest, ABarrierReportsTheDeathToTheCharactersOwnLevelAfterTheDeath) {
  Start({LevelSketch().Floor().Build()});
  Build();
  FakeCharacterLevel level;
  // Takes over the real level's ground layers, so that the fake differs only in who hears of the
  // death.
  level.ground = TheManager().layerGround;
  P2().PlaysIn(&level);
  P2().Interaction()->OnTriggerBegin(Tagged("Barrier"));
  // Compares the whole list, so a second report of the same death would fail as well.
  EXPECT_EQ(level.died, (std::vector<PlayerController*>{&P2()}));
  EXPECT_FALSE(P2().gameObject().ActiveSelf());
  EXPECT_FALSE(TheManager().endGame);  // the real level was not told
}

TEST_F(CharacterLevelTest, PortalsWrapAtTheEdgeTheLevelGivesAndWithoutALevelNextToTheMiddle) {
  Start({LevelSketch().Floor().Build()});
  Build();
  FakeCharacterLevel level;
  level.rightEdge = 20.0f;
  P1().PlaysIn(&level);
  P1().transform().SetPosition({-21.0f, 3.0f, 0.0f});
  P1().Interaction()->OnTriggerBegin(Tagged("Portal"));
  // The edge comes from the fake level, not from the manager: starting left of the middle gives 20
  // - 1 = 19.
  EXPECT_FLOAT_EQ(P1().transform().Position().x, 19.0f);
  // The character stays at x = 19 from the step before, which puts it in the right half for the
  // next portal.
  P1().PlaysIn(nullptr);
  P1().Interaction()->OnTriggerBegin(Tagged("Portal"));
  EXPECT_FLOAT_EQ(P1().transform().Position().x, 1.0f);  // from the right half, one unit inside a 0 edge
  P1().Interaction()->OnTriggerBegin(Tagged("Barrier"));  // a death with nobody to tell
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
}

TEST_F(CharacterLevelTest, WithoutGroundLayersTheCharacterFindsNoGround) {
  Start({LevelSketch().Floor().Build()});
  Build();
  Frames(5);
  // Makes sure the ground was found under the real level, so that losing it afterwards can only
  // come from the change of level.
  ASSERT_TRUE(P1().IsGrounded());
  FakeCharacterLevel level;  // no layers at all
  P1().PlaysIn(&level);
  Frames(2);
  EXPECT_FALSE(P1().IsGrounded());
}

}  // namespace
}  // namespace tandem
