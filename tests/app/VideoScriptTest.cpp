/*
 * Checks video lines in a script from text to a failed run. Extract takes them out of the text and
 * leaves the rest to InputScript; VideoScriptPlayer plays the resulting events against a scripted
 * provider when their time comes; HeadlessRunner does so within a level. ScriptClock is tested
 * separately, as the time that goes on while game time is stopped.
 */
#include "app/VideoScript.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ContentLoader.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/ScriptClock.h"
#include "app/VideoScriptPlayer.h"
#include "level/LevelTemplateBuilder.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

using platform::Seconds;

// Changes the caller's text as well as returning the events. A failed parse is reported and gives
// an empty script, so the test can carry on.
VideoScript Extract(std::string& text) {
  std::string error;
  auto script = VideoScript::Extract(text, "s.txt", error);
  EXPECT_TRUE(script) << error;
  return script.value_or(VideoScript{});
}

TEST(VideoScript, TakesOutItsLinesAndLeavesTheRestWithTheirLineNumbers) {
  std::string text =
      "0.5 right press\n"
      "2 video earn   # after the break\n"
      "1 video ready\n"
      "1 video not-ready\n"
      "3 video close\n"
      "3 video fail-to-show\n"
      "4 jump kick\n";
  const VideoScript script = Extract(text);
  ASSERT_EQ(script.Events().size(), 5u);
  using C = VideoScript::Command;
  const std::vector<std::pair<C, int>> expected = {{C::Ready, 3}, {C::NotReady, 4}, {C::Earn, 2}, {C::Close, 5},
                                                   {C::FailToShow, 6}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script.Events()[i].command, expected[i].first) << i;
    EXPECT_EQ(script.Events()[i].line, expected[i].second) << i;
  }
  EXPECT_EQ(script.Events()[2].time, Seconds{2.0});
  // The input script still names the right line of the file.
  std::string error;
  EXPECT_FALSE(InputScript::Parse(text, "s.txt", error));
  EXPECT_EQ(error.rfind("s.txt:7:", 0), 0u) << error;
}

TEST(VideoScript, MalformedLinesNameFileAndLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\n1 video win\n", "s.txt:2: unknown video command 'win'"},
      {"x video earn\n", "s.txt:1: time 'x' is not a number"},
      {"-1 video earn\n", "s.txt:1: time '-1' is not a number"},
      {"1 video\n", "s.txt:1: expected \"TIME video"},
      {"1 video earn now\n", "s.txt:1: expected \"TIME video"},
  };
  for (const auto& [input, message] : cases) {
    std::string text = input, error;
    EXPECT_FALSE(VideoScript::Extract(text, "s.txt", error)) << input;
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

TEST(VideoScriptPlayer, PlaysLinesAtTheirTimeAndFailsOnAVideoThatIsNotShowing) {
  std::string text = "1 video ready\n\n2 video earn\n";
  platform::ScriptedRewardedVideoProvider videos;
  auto video = videos.CreateRewardedVideo("unit");
  video->Load();
  VideoScriptPlayer player(Extract(text), videos);
  player.PlayDue(Seconds{0.99});
  EXPECT_FALSE(video->IsLoaded());
  // A line is due at exactly its time: nothing happens at 0.99 s, and the video is loaded at 1.0
  // s.
  player.PlayDue(Seconds{1.0});
  EXPECT_TRUE(video->IsLoaded());
  // The video was loaded but not shown, so earning from it must fail.
  player.PlayDue(Seconds{2.0});
  ASSERT_TRUE(player.Failed());
  EXPECT_EQ(player.Failure(), "script line 3: video earn while no video is showing");
}

TEST(ScriptClock, ReadsGameTimeAndAddsTheTimeTheGameStoodStill) {
  platform::Clock clock;
  ScriptClock script;
  const Seconds frame{1.0 / 60.0};
  for (int i = 0; i < 60; ++i) {
    clock.BeginFrame(frame);
    script.AfterFrame(clock);
  }
  // Compared exactly, so the clock may not build up rounding errors of its own while the game
  // runs.
  EXPECT_EQ(script.At(clock.FrameTime()), clock.FrameTime()) << "exactly game time while it runs";
  clock.SetTimeScale(0.0);
  for (int i = 0; i < 30; ++i) {
    clock.BeginFrame(frame);
    script.AfterFrame(clock);
  }
  // 60 running frames give 1.0 s and 30 frames at time scale 0 add 0.5 s, so the script reads 1.5
  // s while game time stays at 1.0 s.
  EXPECT_NEAR(script.At(clock.FrameTime()).Value(), 1.5, 1e-9);
  EXPECT_NEAR(clock.FrameTime().Value(), 1.0, 1e-9);
}

TEST(HeadlessRunner, AVideoLineWithNoVideoOnScreenFailsTheRunWithItsLine) {
  GameContent content;
  content.levels.push_back(LevelTemplateBuilder::MakeTemplate("Level 1", test::LevelSketch().Floor().Build()));
  ContentLoader::AddBackgrounds(content);
  ContentLoader::AddSounds(content);
  std::string text = "0.2 right press\n1.0 video earn\n";
  HeadlessRunner::Options options;
  options.videoScript = Extract(text);
  // Must lie beyond 1.0 s, or the run would end before the video line is due.
  options.limit = Seconds{5.0};
  const auto result = HeadlessRunner::Run(content, std::move(options));
  EXPECT_EQ(HeadlessRunner::Describe(result, 1), "result: failed: script line 2: video earn while no video is showing");
}

}  // namespace
}  // namespace tandem
