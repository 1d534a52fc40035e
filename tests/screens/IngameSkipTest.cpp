#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scripts/InputScript.h"
#include "app/scripts/ScriptPlayer.h"
#include "audio/SoundAndAudioManager.h"
#include "level/DoorController.h"
#include "level/Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "progress/GameController.h"
#include "progress/GameplayVariables.h"
#include "screens/IngameUI.h"
#include "screens/NoticeUI.h"
#include "services/AdsManager.h"
#include "services/VideoUI.h"
#include "skins/RewardCharacterUI.h"
#include "skins/ShopUI.h"
#include "support/GameFixture.h"
#include "support/LevelSketch.h"

namespace tandem {
namespace {

// Looks at direct children and returns the first match, or null if there is none. The test helpers
// follow the result at once, so the named child has to exist.
platform::GameObject* ChildNamed(const platform::GameObject& parent, const std::string& name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (parent.Child(i).Name() == name) return &parent.Child(i);
  return nullptr;
}

/// The in-level skip button on three plain levels, with the scripted video provider.
class IngameSkip : public test::GameFixture {
 protected:
  void SetUp() override {
    std::vector<LevelDescription> levels;
    for (int i = 0; i < 3; ++i) levels.push_back(test::LevelSketch().Floor().Build());
    Start(levels);
  }
  GameController& Progress() { return *GameController::instance; }
  IngameUI& Ingame() { return *IngameUI::Instance(); }
  platform::Button& SkipButton() {
    return *ChildNamed(Ingame().gameObject(), "SkipButton")->GetComponent<platform::Button>();
  }
  bool VideoOpen() { return VideoUI::instance != nullptr && VideoUI::instance->IsOpen(); }
  /// Presses skip with a video ready: true when no break came up and none was asked for.
  bool APressWithABreakReadyShowsNone() {
    videos_.Ready();
    Frames(1);
    const int loads = videos_.LoadRequests();
    Ingame().PressedSkipLevelBtn();
    Frames(2);
    return !VideoOpen() && videos_.LoadRequests() == loads;
  }
  /// Presses skip with a video ready and lets the break come up.
  void SkipWithVideo() {
    videos_.Ready();
    Frames(1);
    Ingame().PressedSkipLevelBtn();
    Frames(1);
    ASSERT_TRUE(VideoOpen());
  }
  std::vector<std::string> CallsSince(std::size_t from) {
    const auto& calls = analytics_.Calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
  }
};

TEST_F(IngameSkip, OnTheLastLevelTheNoticeOpensAndNoVideoIsAskedFor) {
  Build(3);
  EXPECT_TRUE(APressWithABreakReadyShowsNone());
  EXPECT_EQ(Progress().LevelPlay(), 3);
  ASSERT_NE(NoticeUI::Instance(), nullptr);
  EXPECT_TRUE(NoticeUI::Instance()->gameObject().ActiveSelf());
}

TEST_F(IngameSkip, WithoutAVideoNothingHappensAndALoadStarts) {
  Build(1);
  const int loads = videos_.LoadRequests();
  Ingame().PressedSkipLevelBtn();
  RunFor(2.0);
  EXPECT_FALSE(VideoOpen());
  // Exactly one load over two seconds: the press asks once and does not repeat the request in
  // later frames.
  EXPECT_EQ(videos_.LoadRequests(), loads + 1);
  EXPECT_EQ(Progress().LevelPlay(), 1);
  EXPECT_EQ(Progress().WatchAds(), 0);
}

TEST_F(IngameSkip, APressThatFindsNoBreakSaysSoForAMoment) {
  Build(1);
  Ingame().PressedSkipLevelBtn();
  Frames(1);
  ASSERT_NE(VideoUI::instance->notReadyObj, nullptr);
  EXPECT_TRUE(VideoUI::instance->notReadyObj->ActiveInHierarchy());
  EXPECT_FALSE(VideoOpen()) << "the note is not the break";
  // A tenth of a second beyond the note's time, so the check does not fall on the boundary.
  RunFor(VideoUI::kNotReadyNoteTime.Value() + 0.1);
  EXPECT_FALSE(VideoUI::instance->notReadyObj->ActiveInHierarchy());
}

// Fault pinned: the video's count was stored a second after the earn, so a game closed
// in that second lost it. The count is stored with the earn.
TEST_F(IngameSkip, AnEarnedSkipBuildsTheNextLevelAndStoresTheVideoAtOnce) {
  Build(1);
  SkipWithVideo();
  const std::size_t before = analytics_.Calls().size();
  ASSERT_TRUE(videos_.Earn());
  Frames(2);
  EXPECT_FALSE(VideoOpen());
  EXPECT_EQ(Progress().LevelPlay(), 2);
  EXPECT_EQ(Progress().BestLevel(), 2);
  EXPECT_EQ(CallsSince(before), (std::vector<std::string>{"event Win", "property lv_user=2", "event Skip_Level"}));
  EXPECT_EQ(Progress().WatchAds(), 1);
  EXPECT_EQ(runtime_.Prefs().GetInt(GameplayVariables::watchAds, 0), 1);
  RunFor(3.0);
  const auto calls = CallsSince(before);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "event Play"), 1);
  // A skipped level is not a won one.
  EXPECT_TRUE(std::find(Progress().levelUnlock.begin(), Progress().levelUnlock.end(), 1) ==
              Progress().levelUnlock.end());
}

TEST_F(IngameSkip, ABreakClosedEarlyLeavesTheLevelAsItWas) {
  Build(1);
  SkipWithVideo();
  ASSERT_TRUE(videos_.Close());
  RunFor(2.0);
  EXPECT_FALSE(VideoOpen());
  EXPECT_EQ(Progress().LevelPlay(), 1);
  EXPECT_EQ(Progress().WatchAds(), 0);
  EXPECT_EQ(runtime_.Time().TimeScale(), 1.0);
}

TEST_F(IngameSkip, TheBreakHoldsTheClockTheMusicAndEveryButtonUntilItEnds) {
  Build(1);
  // The source is taken before the break and used after it, which shows that the same music
  // resumes.
  platform::AudioSource& music = *SoundAndAudioManager::instance->bgSource;
  ASSERT_TRUE(music.IsPlaying());
  SkipWithVideo();
  EXPECT_EQ(runtime_.Time().TimeScale(), 0.0);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FALSE(SkipButton().Interactable());
  const double before = Now();
  RunFor(3.0);
  EXPECT_EQ(Now(), before) << "no game time passes under the break";
  // The break's own close button still works.
  auto* close = ChildNamed(*VideoUI::instance->panel, "CloseButton")->GetComponent<platform::Button>();
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->Interactable());
  // Works the button with pointer events instead of closing through the provider, so the path from
  // the button to the end of the break is tested too.
  close->PointerDown();
  close->PointerUp(true);
  Frames(2);
  EXPECT_FALSE(VideoOpen());
  EXPECT_EQ(runtime_.Time().TimeScale(), 1.0);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(SkipButton().Interactable());
  EXPECT_EQ(Progress().LevelPlay(), 1) << "closing early earns nothing";
}

// Closing a break resumes only the music the break paused: music switched off stays off.
TEST_F(IngameSkip, ABreakOverMusicSwitchedOffLeavesItOff) {
  Build(1);
  SoundAndAudioManager::instance->ControlMusic();
  platform::AudioSource& music = *SoundAndAudioManager::instance->bgSource;
  ASSERT_FALSE(music.IsPlaying());
  SkipWithVideo();
  ASSERT_TRUE(videos_.Close());
  Frames(2);
  EXPECT_FALSE(VideoOpen());
  EXPECT_FALSE(music.IsPlaying());
  // The source is stopped and not paused; a paused state here would let a later resume start music
  // the player switched off.
  EXPECT_FALSE(music.IsPaused());
}

TEST_F(IngameSkip, TheSeventhVideoUnlocksSkinTwoOnceAndASkipEndsATrialFirst) {
  Build(1);
  Progress().SetWatchAds(5);
  TheManager().SetStateCharacter(1, true);
  SkipWithVideo();
  videos_.Earn();
  Frames(2);
  EXPECT_FALSE(TheManager().isTry);
  RunFor(1.5);
  EXPECT_EQ(Progress().WatchAds(), 6);
  EXPECT_TRUE(Progress().skinUnlock.empty() ||
              std::find(Progress().skinUnlock.begin(), Progress().skinUnlock.end(), 2) == Progress().skinUnlock.end());
  SkipWithVideo();
  videos_.Earn();
  Frames(2);
  // The unlock is stored with the count; its popup follows a second later, as the new
  // level shows.
  EXPECT_EQ(Progress().WatchAds(), 7);
  EXPECT_EQ(std::count(Progress().skinUnlock.begin(), Progress().skinUnlock.end(), 2), 1);
  ASSERT_NE(RewardCharacterUI::Instance(), nullptr);
  EXPECT_FALSE(RewardCharacterUI::Instance()->gameObject().ActiveSelf());
  RunFor(1.0);
  EXPECT_TRUE(RewardCharacterUI::Instance()->gameObject().ActiveSelf());
  EXPECT_TRUE(RewardCharacterUI::Instance()->characterReward[1]->ActiveSelf());
  RewardCharacterUI::Instance()->PressedBackBtn();
  EXPECT_TRUE(runtime_.Prefs().GetString(GameplayVariables::skinUnlock).has_value());
  // Level 3 is the last: watch the eighth video from the shop's path, here by hand.
  ShopUI::CountWatchedVideo();
  EXPECT_EQ(std::count(Progress().skinUnlock.begin(), Progress().skinUnlock.end(), 2), 1);
  EXPECT_FALSE(RewardCharacterUI::Instance()->gameObject().ActiveSelf()) << "the eighth grants nothing";
}

// Fault pinned: a scripted break said "Sponsor break" under its title "Sponsor break" and
// counted nothing down. It counts down to the script's earn line, and a break the script
// closes early counts down as the desktop's own (5 s).
TEST_F(IngameSkip, AScriptedBreakCountsDownToTheScriptsEarnLine) {
  Build(1);
  std::string error;
  auto script = InputScript::Parse("0.1 video ready\n0.2 ingame.skip tap\nwait screen video\n2.5 video earn\n",
                                   "s.txt", error);
  ASSERT_TRUE(script) << error;
  ScriptPlayer player(runtime_, std::move(*script), nullptr);
  player.SetVideos(&videos_);
  const auto frame = [&] {
    player.BeforeFrame(runtime_.Time().Now() + kFrame);
    runtime_.Frame(kFrame);
    player.AfterFrame();
  };
  while (!VideoOpen() && !player.Failed() && Now() < 2.0) frame();
  ASSERT_TRUE(VideoOpen()) << player.Failure();
  const VideoUI& video = *VideoUI::instance;
  struct Sample {
    double after;  // seconds since the break opened
    const char* text;
    float fill;
  };
  double opened = 0.0;
  for (const Sample sample : {Sample{0.5, "Reward in 2", 0.2f}, Sample{1.6, "Reward in 1", 0.64f}}) {
    while (opened < sample.after) {
      frame();
      opened += kFrame.Value();
    }
    EXPECT_EQ(video.countdownTxt->Text(), sample.text) << sample.after;
    EXPECT_NEAR(video.progressImg->FillAmount(), sample.fill, 0.03f) << sample.after;
  }
  while (!player.Done() && !player.Failed()) frame();
  EXPECT_TRUE(player.Done()) << player.Failure();
  EXPECT_FALSE(VideoOpen());
  // Unplanned, as when the script closes it: the desktop break's length.
  RunFor(1.0);  // the overlay into level 2
  SkipWithVideo();
  Frames(2);
  EXPECT_EQ(video.countdownTxt->Text(), "Reward in 5");
  EXPECT_TRUE(video.progressObj->ActiveSelf());
}

struct SettledBy {
  const char* name;
  void (*settle)(Manager&);
};

void PrintTo(const SettledBy& way, std::ostream* out) { *out << way.name; }

class IngameSkipSettled : public IngameSkip, public ::testing::WithParamInterface<SettledBy> {};

// Fault pinned: the skip had no guard once the level's outcome was settled, so a break
// earned then built the next level under the lose sequence or the door's opening, whose
// panel then opened over it. A break that ends after that counts, and skips nothing.
TEST_P(IngameSkipSettled, ABreakEarnedAfterTheOutcomeIsSettledSkipsNothing) {
  Build(1);
  SkipWithVideo();
  GetParam().settle(TheManager());
  const int builds = TheManager().BuildCount();
  ASSERT_TRUE(videos_.Earn());
  RunFor(2.0);
  EXPECT_EQ(TheManager().BuildCount(), builds);
  EXPECT_EQ(Progress().LevelPlay(), 1);
  EXPECT_EQ(Progress().BestLevel(), 1);
  EXPECT_EQ(Progress().WatchAds(), 1) << "the break was watched to its end";
  EXPECT_TRUE(APressWithABreakReadyShowsNone()) << "and a press now shows no break at all";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, IngameSkipSettled,
    ::testing::Values(SettledBy{"lost", [](Manager& m) { m.LoseGame(); }},
                      SettledBy{"door_opened", [](Manager& m) { m.door->doorActivated = true; }},
                      SettledBy{"leaving", [](Manager& m) { m.LeaveLevel(); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tandem
