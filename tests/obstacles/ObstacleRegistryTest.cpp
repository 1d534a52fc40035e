#include "obstacles/ObstacleRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "levelfile/LevelObjectDescription.h"
#include "levelfile/LevelProblemReporter.h"
#include "obstacles/AngryPig.h"
#include "obstacles/Fire.h"
#include "obstacles/Ice.h"
#include "obstacles/Key.h"
#include "obstacles/Obstacle.h"
#include "obstacles/PlatformSpawn.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace tandem {
namespace {

// Every kind of the list goes through the registry: obstacle kinds come out with a
// component, the others with none; a mix-up would leave a hazard dead in a level.
TEST(ObstacleRegistry, EveryObstacleKindAndOnlyThoseGetAnObstacle) {
  platform::Runtime runtime{1};
  ForEachKind([&runtime]<class Kind>(Kind) {
    LevelObjectDescription d;
    d.kind = *ParseKind(Kind::kTraits.name);
    d.settings = typename Kind::Settings{};
    platform::GameObject& o = runtime.CreateGameObject(std::string(Kind::kTraits.name));
    const Obstacle* obstacle = ObstacleRegistry::Attach(o, d);
    EXPECT_EQ(obstacle != nullptr, IsObstacle(d.kind)) << Kind::kTraits.name;
    EXPECT_EQ(o.GetComponent<Obstacle>(), obstacle) << Kind::kTraits.name;
  });
}

TEST(ObstacleRegistry, SettingsReachTheComponent) {
  platform::Runtime runtime{1};
  LevelObjectDescription fire;
  fire.kind = LevelObjectKind::Fire;
  fire.settings = FireSettings{0.5f, 3.0f, true};
  const auto& f = static_cast<const Fire&>(*ObstacleRegistry::Attach(runtime.CreateGameObject("fire"), fire));
  EXPECT_FLOAT_EQ(f.delayOn, 0.5f);
  EXPECT_FLOAT_EQ(f.delayOff, 3.0f);
  LevelObjectDescription key;
  key.kind = LevelObjectKind::Key;
  key.settings = KeySettings{true, {1.0f, 2.0f}, {3.0f, 4.0f}, 0.25f};
  const auto& k = static_cast<const Key&>(*ObstacleRegistry::Attach(runtime.CreateGameObject("key"), key));
  EXPECT_TRUE(k.canFall);
  EXPECT_FLOAT_EQ(k.targetPosition.y, 2.0f);
  EXPECT_FLOAT_EQ(k.startPosition.x, 3.0f);
  EXPECT_FLOAT_EQ(k.duration, 0.25f);
}

// The designer's table tells these times in words; they must be the ones the obstacles keep.
TEST(ObstacleRegistry, TimesTheDesignersTableTellsAreTheObstaclesOwn) {
  struct Case {
    std::string_view what;
    platform::Seconds time;
    const char* unit;
  };
  for (const auto& [what, time, unit] : {Case{AngryPigKind::kTraits.what, AngryPig::kChargeInterval, " seconds"},
                                         Case{IceKind::kTraits.what, Ice::kFallDelay, " s"},
                                         Case{PlatformSpawnKind::kTraits.what, PlatformSpawn::kPeriod, " s"}}) {
    EXPECT_NE(what.find(LevelProblemReporter::Number(time.Value()) + unit), std::string_view::npos) << what;
  }
}

}  // namespace
}  // namespace tandem
