#include "app/tools/TimelineRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelController.h"
#include "level/Manager.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using test::GameFixture;
using test::LevelSketch;

/// Records the timeline after every physics step, as `--timeline` does.
class TimelineRecording : public GameFixture {
 protected:
  void Record() {
    runtime_.SetFixedStepObserver([this] {
      if (const LevelController* level = TheManager().levelController) timeline_.Sample(Now(), *level);
    });
  }
  void TearDown() override { runtime_.SetFixedStepObserver(nullptr); }
  std::vector<std::string> ChannelNames() const {
    std::vector<std::string> names;
    for (const auto& channel : timeline_.Channels()) names.push_back(channel.name);
    return names;
  }
  /// The last row's value of the channel named `name`.
  double Last(const std::string& name) const {
    const auto names = ChannelNames();
    const auto at = std::find(names.begin(), names.end(), name) - names.begin();
    return timeline_.Rows().back().at(static_cast<std::size_t>(at));
  }

  TimelineRecorder timeline_;
};

/// A fire (off 1 s, on 1 s) and a platform moving right from x = 5 at 1 unit a second.
LevelDescription FireAndLift() {
  LevelSketch sketch;
  sketch.Floor();
  sketch.Add(LevelObjectKind::Fire, {10.0f, 0.0f}, {1.0f, 2.0f}, FireSettings{1.0f, 1.0f, false}).name = "fire";
  sketch.Add(LevelObjectKind::PlatformMove, {5.0f, 4.0f}, {3.0f, 1.0f},
             PlatformMoveSettings{{5.0f, 4.0f}, {15.0f, 4.0f}, 1.0f, false})
      .name = "lift";
  return sketch.Build();
}

TEST_F(TimelineRecording, ObstaclesReportTheirOwnChannelsInListOrder) {
  LevelSketch sketch;
  sketch.Floor();
  sketch.Add(LevelObjectKind::Key, {0.0f, 0.0f}, {1.0f, 1.0f}, KeySettings{}).name = "key";
  sketch.Add(LevelObjectKind::AngryPig, {8.0f, 0.0f}, {2.0f, 1.6f}, AngryPigSettings{{8.0f, 0.0f}, {8.0f, 5.0f}, 0.02f})
      .name = "pig";
  sketch.Add(LevelObjectKind::Ice, {-8.0f, 0.0f}, {2.0f, 1.0f}).name = "ice";
  sketch.Add(LevelObjectKind::PlatformSpawn, {-4.0f, 4.0f}, {3.0f, 1.0f}).name = "spawn";
  sketch.Add(LevelObjectKind::PlatformRotate, {4.0f, 4.0f}, {3.0f, 1.0f}, PlatformRotateSettings{0.0f, -90.0f, 0.02f})
      .name = "seesaw";
  Start({sketch.Build()});
  Build();
  Record();
  RunFor(0.5);
  // The key does not change with time, so it has no channel.
  EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"pig x", "pig y", "pig charging", "ice falls", "spawn shown",
                                                      "spawn y", "seesaw angle"}));
  EXPECT_EQ(timeline_.Rows().size(), 25u);  // 0.02 s steps
  EXPECT_EQ(Last("spawn shown"), 1.0);
  EXPECT_GT(Last("seesaw angle"), 0.0) << "clockwise, as Tiled shows it";
}

// Fault pinned: the recorder kept the first build's obstacles as raw pointers for the
// whole run, so a level built again while recording had its rows read from destroyed
// obstacles.
TEST_F(TimelineRecording, ALevelBuiltAgainWhileRecordingIsReadFromItsNewObstacles) {
  Start({FireAndLift()});
  Build();
  Record();
  RunFor(1.5);
  ASSERT_EQ(Last("fire on"), 1.0);
  ASSERT_GT(Last("lift x"), 5.5);
  const std::size_t before = timeline_.Rows().size();
  Build();  // the restart: the old level is destroyed, a new one built
  RunFor(0.5);
  EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"fire on", "lift x", "lift y"}));
  EXPECT_EQ(timeline_.Rows().size(), before + 25) << "the same channels go on";
  EXPECT_EQ(Last("fire on"), 0.0) << "the new fire starts its cycle off";
  EXPECT_NEAR(Last("lift x"), 5.5, 0.05) << "the new lift starts again from x = 5";
}

TEST_F(TimelineRecording, AnotherLevelBuiltWhileRecordingStartsTheRecordingAgain) {
  LevelSketch other;
  other.Floor();
  other.Add(LevelObjectKind::Ice, {-8.0f, 0.0f}, {2.0f, 1.0f}).name = "ice";
  Start({FireAndLift(), other.Build()});
  Build(1);
  Record();
  RunFor(1.0);
  Build(2);
  RunFor(0.5);
  EXPECT_EQ(ChannelNames(), std::vector<std::string>{"ice falls"});
  EXPECT_EQ(timeline_.Rows().size(), 25u);
  EXPECT_EQ(timeline_.Rows().back().size(), 1u);
}

}  // namespace
}  // namespace tandem
