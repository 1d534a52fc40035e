#include "level/LevelEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerController.h"
#include "characters/PlayerInteract.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using Button = InputScript::Button;
using test::LevelSketch;

/// Records what the level tells, with the game time it was told at.
class RecordingEvents : public LevelEvents {
 public:
  explicit RecordingEvents(const platform::Runtime& runtime) : runtime_(runtime) {}
  void LevelBuilding(int templateIndex) override { Note("building " + std::to_string(templateIndex)); }
  void LevelLost() override { Note("lost"); }
  void LevelWon() override { Note("won"); }
  void SkinWorn() override { Note("skin"); }

  std::vector<std::string> told;
  std::vector<double> at;

 private:
  void Note(std::string what) {
    told.push_back(std::move(what));
    at.push_back(runtime_.Time().Now().Value());
  }
  const platform::Runtime& runtime_;
};

/// The game with the level's and the door's events recorded instead of reaching the panels.
class LevelEventsTest : public test::GameFixture {
 protected:
  void StartWith(std::vector<LevelDescription> levels) {
    Start(std::move(levels));
    TheManager().ReportsTo(&events_);
    TheManager().door->ReportsTo(&events_);
  }
  /// Builds level 1 and forgets what its build told.
  void BuildFirst() {
    Build();
    events_.told.clear();
    events_.at.clear();
  }
  platform::Collider2D& Barrier() {
    auto& o = runtime_.CreateGameObject("Barrier");
    o.SetTag("Barrier");
    auto& box = o.AddComponent<platform::BoxCollider2D>();
    box.SetTrigger(true);
    return box;
  }
  double Clock() const { return runtime_.Time().Now().Value(); }

  RecordingEvents events_{runtime_};
};

/// Both characters start inside the door zone.
LevelDescription AtTheDoor() {
  return LevelSketch().Floor().Spawns({14.5f, -9.1f}, {15.5f, -9.1f}, {15.0f, -8.0f}).Build();
}

TEST_F(LevelEventsTest, ABuildIsToldWithTheTemplateIndexAfterTheSkinIsWorn) {
  StartWith({LevelSketch().Floor().Build(), LevelSketch().Floor().Build()});
  Build(2);
  EXPECT_EQ(events_.told, (std::vector<std::string>{"skin", "building 1"}));
}

TEST_F(LevelEventsTest, ADeathReachesTheLostPanelOnceHalfASecondLater) {
  StartWith({LevelSketch().Floor().Build()});
  BuildFirst();
  Frames(2);
  const double diedAt = Clock();
  P1().Interaction()->OnTriggerBegin(Barrier());
  P2().Interaction()->OnTriggerBegin(Barrier());
  RunFor(1.0);
  ASSERT_EQ(events_.told, (std::vector<std::string>{"lost"}));
  EXPECT_NEAR(events_.at[0] - diedAt, 0.5, 1.0 / 60.0 + 1e-9);
}

// A death while the level is being left (a transition away was asked for) must not open
// the lost panel over the next screen.
TEST_F(LevelEventsTest, ADeathWhileTheLevelIsBeingLeftTellsNothing) {
  StartWith({LevelSketch().Floor().Build()});
  BuildFirst();
  Frames(2);
  TheManager().LeaveLevel();
  P1().Interaction()->OnTriggerBegin(Barrier());
  RunFor(1.0);
  EXPECT_FALSE(P1().gameObject().ActiveSelf());
  EXPECT_TRUE(events_.told.empty());
}

TEST_F(LevelEventsTest, ADeathByItselfTellsNothing) {
  StartWith({LevelSketch().Floor().Build()});
  BuildFirst();
  Frames(2);
  P1().Die();
  RunFor(1.0);
  EXPECT_FALSE(TheManager().endGame);
  EXPECT_TRUE(events_.told.empty());
}

TEST_F(LevelEventsTest, TheOpenedDoorReachesTheResultPanelOnceAndALaterDeathDoesNot) {
  StartWith({AtTheDoor()});
  BuildFirst();
  Frames(3);
  Press(Button::Push);
  Frames(1);
  const double pushedAt = Clock();
  ASSERT_TRUE(TheManager().door->doorActivated);
  Press(Button::Push);  // a second push after the opening one
  Frames(2);
  P1().Interaction()->OnTriggerBegin(Barrier());  // an enemy walks into the door
  RunFor(1.5);
  ASSERT_EQ(events_.told, (std::vector<std::string>{"won"}));
  EXPECT_NEAR(events_.at[0] - pushedAt, 1.0, 1.0 / 60.0 + 1e-9);
}

TEST_F(LevelEventsTest, OnlyASkinWornForGoodIsTold) {
  StartWith({LevelSketch().Floor().Build()});
  TheManager().SetStateCharacter(1, true);
  EXPECT_TRUE(events_.told.empty());
  TheManager().SetStateCharacter(1, false);
  EXPECT_EQ(events_.told, (std::vector<std::string>{"skin"}));
}

}  // namespace
}  // namespace tandem
