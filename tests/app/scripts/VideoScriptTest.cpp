/*
 * Checks how video commands enter a whole-game script, how they act on a scripted rewarded video,
 * and how script time follows a clock that slows or stops. Two tests go through
 * InputScript::Parse, one for the sorted steps and one for the error text. Another sends commands
 * straight to VideoScript::Play, where the video's state decides the result. The last feeds a
 * platform clock to ScriptClock after each frame.
 */
#include "app/scripts/VideoScript.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scripts/InputScript.h"
#include "app/scripts/ScriptClock.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"

namespace tandem {
namespace {

using platform::Seconds;

// Times are sorted only within the segment between two waits: written as 2, 1, 1.5, the first
// segment comes out as ready at 1, tap at 1.5, earn at 2. The three lines at 0 tie and must keep
// their written order.
TEST(VideoScript, VideoLinesAreStepsOfAWholeGameScriptInTimeOrder) {
  std::string error;
  const auto script = InputScript::Parse(
      "wait screen home\n"
      "2 video earn   # after the break\n"
      "1 video ready\n"
      "1.5 home.play tap\n"
      "wait screen video\n"
      "0 video close\n"
      "0 video fail-to-show\n"
      "0 video not-ready\n",
      "s.txt", error);
  ASSERT_TRUE(script) << error;
  EXPECT_FALSE(script->IsLevelScript()) << "a video needs the whole game to ask for it";
  using K = InputScript::Step::Kind;
  using C = VideoScript::Command;
  const auto& steps = script->Steps();
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[1].kind, K::Video);
  EXPECT_EQ(steps[1].video, C::Ready);
  // Sorting moved this step to index 1, yet it still names the line it was written on.
  EXPECT_EQ(steps[1].where, "script line 3");
  EXPECT_EQ(steps[2].kind, K::Input) << "sorted with the buttons of its segment";
  EXPECT_EQ(steps[3].video, C::Earn);
  EXPECT_EQ(steps[4].kind, K::WaitScreen);
  EXPECT_EQ(steps[5].video, C::Close);
  EXPECT_EQ(steps[6].video, C::FailToShow);
  EXPECT_EQ(steps[7].video, C::NotReady);
}

TEST(VideoScript, MalformedVideoLinesNameFileAndLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\n1 video win\n", "s.txt:2: unknown video command 'win'"},
      {"x video earn\n", "s.txt:1: time 'x' is not a number"},
      {"1 video\n", "s.txt:1: expected \"TIME video"},
      {"1 video earn now\n", "s.txt:1: expected \"TIME video"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, "s.txt", error)) << text;
    // With position 0, rfind can match only at the very start, so file and line must lead the
    // message while its tail stays free.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

TEST(VideoScript, CommandsThatNeedAVideoOnScreenSayWhenThereIsNone) {
  platform::ScriptedRewardedVideoProvider videos;
  auto video = videos.CreateRewardedVideo("unit");
  video->Load();
  EXPECT_FALSE(video->IsLoaded()) << "scripted videos start not ready";
  for (const auto command : {VideoScript::Command::Earn, VideoScript::Command::Close, VideoScript::Command::FailToShow})
    EXPECT_FALSE(VideoScript::Play(command, videos)) << VideoScript::Name(command);
  EXPECT_TRUE(VideoScript::Play(VideoScript::Command::Ready, videos));
  EXPECT_TRUE(video->IsLoaded());
  EXPECT_TRUE(VideoScript::Play(VideoScript::Command::NotReady, videos));
  EXPECT_FALSE(video->IsLoaded());
  // NotReady has just withdrawn the video, so it is made ready again before Show puts it on screen
  // for Earn.
  VideoScript::Play(VideoScript::Command::Ready, videos);
  video->Show();
  EXPECT_TRUE(VideoScript::Play(VideoScript::Command::Earn, videos));
}

// Fault pinned: a clock slowed by the assist speed read as standing still in part, so a
// script's times drifted to real time.
TEST(ScriptClock, ReadsGameTimeAtAnySpeedAndAddsTheTimeTheGameStoodStill) {
  platform::Clock clock;
  ScriptClock script;
  const Seconds frame{1.0 / 60.0};
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.BeginFrame(frame);
      script.AfterFrame(clock);
    }
  };
  run(60);
  EXPECT_EQ(script.At(clock.FrameTime()), clock.FrameTime()) << "exactly game time while it runs";
  clock.SetTimeScale(0.6);
  run(60);
  EXPECT_EQ(script.At(clock.FrameTime()), clock.FrameTime()) << "a slower clock is still the script's";
  EXPECT_NEAR(clock.FrameTime().Value(), 1.6, 1e-9);
  // By now 60 frames at full speed gave 1.0 s and 60 at 0.6 gave 0.6 s. The 30 held frames add 0.5
  // s to script time alone.
  clock.Hold();
  run(30);
  EXPECT_NEAR(script.At(clock.FrameTime()).Value(), 2.1, 1e-9) << "the half second it stood still is added";
  EXPECT_NEAR(clock.FrameTime().Value(), 1.6, 1e-9);
}

}  // namespace
}  // namespace tandem
