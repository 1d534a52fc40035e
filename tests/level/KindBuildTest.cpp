#include "level/KindBuild.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "levelfile/LevelObjectDescription.h"
#include "levelfile/LevelProblemReporter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

// Kinds with a step missing or wrong, as a new kind might be written. The build refuses
// each of them through HasBuildStep, which the static_assert over the list of kinds uses.
// Their steps are only declared (never called), so they live outside an unnamed namespace.
namespace tandem::fake_kinds {
struct WithoutBuildStep {
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{.name = "WithoutBuildStep"};
};
struct ObstacleBuiltAsScenery {
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{.name = "ObstacleBuiltAsScenery", .obstacle = true};
};
void Build(ObstacleBuiltAsScenery, const ObjectBuild&, std::monostate);
struct SceneryBuiltAsObstacle {
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{.name = "SceneryBuiltAsObstacle"};
};
Fire& Build(SceneryBuiltAsObstacle, const ObjectBuild&, std::monostate);
struct BuiltFromOtherSettings {
  using Settings = FireSettings;
  static constexpr KindTraits kTraits{.name = "BuiltFromOtherSettings", .obstacle = true};
};
Fire& Build(BuiltFromOtherSettings, const ObjectBuild&, const KeySettings&);
struct WithoutSettings {
  static constexpr KindTraits kTraits{.name = "WithoutSettings"};
};
void Build(WithoutSettings, const ObjectBuild&, std::monostate);
// Written right, so that the refusals above are not refusals of everything.
struct BuiltRight {
  using Settings = FireSettings;
  static constexpr KindTraits kTraits{.name = "BuiltRight", .obstacle = true};
};
Fire& Build(BuiltRight, const ObjectBuild&, const FireSettings&);

}  // namespace tandem::fake_kinds

namespace tandem {
namespace {

using namespace fake_kinds;

// An obstacle that does not say what the timeline charts of it cannot be made.
class WithoutTimeline : public Obstacle {
 public:
  using Obstacle::Obstacle;
  void Activion() override {}
};

TEST(KindBuild, AKindMissingAStepOrAnsweringAgainstItsTraitsDoesNotBuild) {
  struct Case {
    std::string_view kind;
    bool builds;
    bool expected;
  };
  for (const auto& [kind, builds, expected] : {
           Case{"no build step", HasBuildStep<WithoutBuildStep>, false},
           Case{"an obstacle kind whose step answers no obstacle", HasBuildStep<ObstacleBuiltAsScenery>, false},
           Case{"a kind without one whose step answers an obstacle", HasBuildStep<SceneryBuiltAsObstacle>, false},
           Case{"a step taking another kind's settings", HasBuildStep<BuiltFromOtherSettings>, false},
           Case{"no settings type", HasBuildStep<WithoutSettings>, false},
           Case{"an obstacle without its timeline report", !std::is_abstract_v<WithoutTimeline>, false},
           Case{"every step written", HasBuildStep<BuiltRight>, true},
           Case{"a marker of the list", HasBuildStep<PointKind>, true},
           Case{"an obstacle of the list", HasBuildStep<FireKind>, true},
       }) {
    EXPECT_EQ(builds, expected) << kind;
  }
}

class KindBuildScene : public ::testing::Test {
 protected:
  /// Builds `d` on a new object, which the level's links know by `d.id`; answers its obstacle.
  Obstacle* BuildOne(const LevelObjectDescription& d) {
    platform::GameObject& o = runtime_.CreateGameObject(std::string(KindName(d.kind)));
    links_.Add(d.id, o);
    return BuildByKind({runtime_, o, d, BoundsOf(d.shape), TerrainTheme::Meadow, links_});
  }

  platform::Runtime runtime_{1};
  LevelLinks links_;
};

// Every kind of the list builds: obstacle kinds come out with their component, the others
// with none; a mix-up would leave a hazard dead in a level.
TEST_F(KindBuildScene, EveryObstacleKindAndOnlyThoseGetAnObstacle) {
  ForEachKind([this]<class Kind>(Kind) {
    LevelObjectDescription d;
    d.kind = *ParseKind(Kind::kTraits.name);
    d.shape.kind = LevelShape::Kind::Box;
    d.shape.size = {1.0f, 1.0f};
    d.settings = typename Kind::Settings{};
    const Obstacle* obstacle = BuildOne(d);
    EXPECT_EQ(obstacle != nullptr, IsObstacle(d.kind)) << Kind::kTraits.name;
    if (obstacle != nullptr) {
      EXPECT_EQ(obstacle->gameObject().GetComponent<Obstacle>(), obstacle) << Kind::kTraits.name;
    }
  });
}

TEST_F(KindBuildScene, SettingsReachTheComponent) {
  LevelObjectDescription fire;
  fire.kind = LevelObjectKind::Fire;
  fire.tag = "Barrier";
  fire.settings = FireSettings{0.5f, 3.0f, true};
  const auto& f = static_cast<const Fire&>(*BuildOne(fire));
  EXPECT_FLOAT_EQ(f.delayOn, 0.5f);
  EXPECT_FLOAT_EQ(f.delayOff, 3.0f);
  EXPECT_TRUE(f.fireObj->ActiveSelf()) << "startOn shows the flame from the build";
  // Only the flame burns: a tag on the fire's own object would be a second, bodiless hazard.
  EXPECT_TRUE(f.fireObj->CompareTag("Barrier"));
  EXPECT_TRUE(f.gameObject().CompareTag(platform::GameObject::kUntagged));
  LevelObjectDescription key;
  key.kind = LevelObjectKind::Key;
  key.settings = KeySettings{true, {1.0f, 2.0f}, {3.0f, 4.0f}, 0.25f};
  const auto& k = static_cast<const Key&>(*BuildOne(key));
  EXPECT_TRUE(k.canFall);
  EXPECT_FLOAT_EQ(k.targetPosition.y, 2.0f);
  EXPECT_FLOAT_EQ(k.startPosition.x, 3.0f);
  EXPECT_FLOAT_EQ(k.duration, 0.25f);
}

TEST_F(KindBuildScene, AHoleFindsItsExitOnceEveryObjectIsBuilt) {
  LevelObjectDescription hole;
  hole.id = 1;
  hole.kind = LevelObjectKind::HoleIn;
  hole.settings = HoleSettings{.holeOut = 2};
  const auto& h = static_cast<const Hole&>(*BuildOne(hole));
  LevelObjectDescription exit;
  exit.id = 2;
  exit.kind = LevelObjectKind::HoleOut;
  (void)BuildOne(exit);
  EXPECT_EQ(h.holeOut, nullptr) << "the exit is built after the hole";
  links_.Resolve();
  EXPECT_EQ(h.holeOut, links_.Find(2));
  EXPECT_NE(h.holeOut, nullptr);
}

// The designer's table tells these times in words; they must be the ones the obstacles keep.
TEST(KindBuild, TimesTheDesignersTableTellsAreTheObstaclesOwn) {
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
