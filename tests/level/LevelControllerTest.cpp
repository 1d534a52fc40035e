/*
 * Checks that the controller's OnStart puts characters and door back on the level's points and
 * restarts its obstacles in list order. Each test builds a level, moves things away, calls OnStart
 * by hand and compares positions. StartLog obstacles append to a list owned by the fixture, which
 * makes the restarts visible.
 */
#include "level/LevelController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerController.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "obstacles/Obstacle.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using test::GameFixture;
using test::LevelSketch;

/// Writes its name into `started` at each restart, and whether it knew its level then.
class StartLog final : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}
  void ReportTimeline(TimelineChannels&) const override {}
  void OnStart() override { started->push_back(gameObject().Name() + (Level() != nullptr ? "" : " (no level)")); }

  // Not owned, and must be set before OnStart runs, because OnStart writes through it unchecked;
  // Log does this.
  std::vector<std::string>* started = nullptr;
};

class LevelControllerTest : public GameFixture {
 protected:
  LevelController& Controller() { return *TheManager().levelController; }
  StartLog& Log(const std::string& name) {
    auto& log = runtime_.CreateGameObject(name).AddComponent<StartLog>();
    log.started = &started_;
    return log;
  }

  std::vector<std::string> started_;
};

TEST_F(LevelControllerTest, OnStartPlacesBothCharactersAndTheDoorThenRestartsTheListInOrder) {
  Start({LevelSketch().Floor().Spawns({-3.0f, -9.1f}, {-3.0f, -9.1f}, {6.0f, -8.0f}).Build()});
  Build();
  // Moved off their spawn points first, so that the position checks cannot pass on what Build had
  // already done.
  for (PlayerController* player : {&P1(), &P2()}) player->transform().SetPosition({10.0f, 5.0f, 0.0f});
  TheManager().door->transform().SetPosition({-10.0f, 5.0f, 0.0f});
  StartLog& first = Log("first");
  StartLog& second = Log("second");
  // Listing the first log twice shows that a repeated entry is restarted once per entry. The
  // expected names carry no suffix, so Level() must be set by then.
  Controller().obstacles = {&first, &second, &first};
  Controller().OnStart();
  // Both characters on one spawn point stay together: nothing separates them.
  EXPECT_EQ(P1().transform().Position(), platform::Vector3(-3.0f, -9.1f, 0.0f));
  EXPECT_EQ(P2().transform().Position(), platform::Vector3(-3.0f, -9.1f, 0.0f));
  EXPECT_EQ(TheManager().door->transform().Position(), platform::Vector3(6.0f, -8.0f, 0.0f));
  EXPECT_EQ(started_, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(LevelControllerTest, WithNoObstaclesOnStartOnlyPlaces) {
  Start({LevelSketch().Floor().Build()});
  Build();
  P1().transform().SetPosition({10.0f, 5.0f, 0.0f});
  // A floor alone must yield no obstacles, or this would not test the empty list.
  ASSERT_TRUE(Controller().obstacles.empty());
  Controller().OnStart();
  EXPECT_EQ(P1().transform().Position(), Controller().posSpawnCharacter1);
  EXPECT_TRUE(P1().HasControl());
}

}  // namespace
}  // namespace tandem
