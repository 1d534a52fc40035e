/*
 * Drives the rewarded-video service with a scripted provider, so a test decides when a video
 * becomes ready, is watched, is closed early or fails to show. Provider events reach the service
 * on a later frame, which is why most steps are followed by Frame(). Outcomes are read from the
 * log, from the number of load requests and from counters or lists that the continuations fill.
 * The last test leaves the service out and runs a time-driven provider by pumping seconds into it.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Runtime.h"
#include "platform/services/SponsorBreakProvider.h"
#include "platform/headless/ScriptedRewardedVideoProvider.h"

namespace tandem {
namespace {

using platform::Seconds;

/// One service on a scripted provider, with the log kept.
class AdsFixture : public ::testing::Test {
 protected:
  // The order matters: the sink comes first to catch the start-up lines, and the identifiers are
  // filled in after the component is added but before the first frame, which is when the service
  // starts and reads them.
  void SetUp() override {
    runtime_.Logger().SetSink([this](platform::LogLevel, std::string_view m) { log_.emplace_back(m); });
    auto& ads = runtime_.CreateGameObject("AdsManager").AddComponent<AdsManager>(videos_);
    ads.appIdAndroid = "app-7";
    ads.urlRewardAdsAndroid = "unit-9";
    Frame();
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) runtime_.Frame(Seconds{1.0 / 60.0});
  }
  AdsManager& Ads() { return *AdsManager::instance; }
  int Logged(const std::string& message) const {
    return static_cast<int>(std::count(log_.begin(), log_.end(), message));
  }
  /// Makes a video ready and lets its loaded event arrive.
  void MakeReady() {
    videos_.Ready();
    Frame();
  }

  // Declared before the runtime, so it is destroyed after the runtime and the component that was
  // given it.
  platform::ScriptedRewardedVideoProvider videos_;
  platform::Runtime runtime_{1};
  std::vector<std::string> log_;
};

TEST_F(AdsFixture, StartsUpInOrderAndLoadsAtOnce) {
  // Takes just the first two lines, so anything logged after the identifiers does not affect this
  // check.
  const std::vector<std::string> start(log_.begin(), log_.begin() + 2);
  EXPECT_EQ(start, (std::vector<std::string>{"AppID: app-7", "Reward: unit-9"}));
  EXPECT_TRUE(videos_.PauseOnBackground());
  EXPECT_EQ(videos_.UnitId(), "unit-9");
  EXPECT_EQ(videos_.LoadRequests(), 1);
  MakeReady();
  EXPECT_EQ(Logged("HandleRewardedAdLoaded event received"), 1);
}

TEST_F(AdsFixture, RequestsWithoutAVideoLogLoadAndNeverRunAContinuation) {
  int runs = 0;
  // Both continuations raise the same counter, so a run of either one would show up in the final
  // check.
  Ads().ShowRewardedAd([&runs] { ++runs; }, [&runs] { ++runs; });
  Ads().ShowRewardedAd([&runs] { ++runs; }, nullptr);
  EXPECT_EQ(Logged("Rewarded ad is not ready yet"), 2);
  // One load from start-up plus one for each of the two requests that found no video.
  EXPECT_EQ(videos_.LoadRequests(), 3);
  // Continuations are stored only when a show goes ahead, so this one is still empty.
  EXPECT_FALSE(Ads().callbackVideoEarn);
  // A video that arrives later does not play the requests that found none.
  MakeReady();
  Frame(10);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(videos_.Showing());
}

TEST_F(AdsFixture, WatchedToTheEndEarnsOnceThenLoadsTheNext) {
  MakeReady();
  int earned = 0;
  Ads().ShowRewardedAd([&earned] { ++earned; }, nullptr);
  Frame();
  EXPECT_EQ(Logged("HandleRewardedAdOpening event received"), 1);
  // Taken after the show has begun, so the difference below counts just the load that follows the
  // end of the video.
  const int loadsBefore = videos_.LoadRequests();
  ASSERT_TRUE(videos_.Earn());
  EXPECT_EQ(earned, 0) << "events reach the service only from its frame";
  Frame();
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 1 sponsor break"), 1);
  EXPECT_EQ(Logged("HandleRewardedAdClosed event received"), 1);
  EXPECT_EQ(videos_.LoadRequests(), loadsBefore + 1);
  // Ten more frames show that the reward is not delivered again later.
  Frame(10);
  EXPECT_EQ(earned, 1);
  // The continuation stays stored after it ran.
  EXPECT_TRUE(Ads().callbackVideoEarn);
}

TEST_F(AdsFixture, ClosedEarlyRunsOnlyTheFailContinuationAndLoadsAgain) {
  MakeReady();
  int earned = 0, failed = 0;
  // Separate counters tell the two continuations apart: an early close must leave the first at 0
  // and bring the second to 1.
  Ads().ShowRewardedAd([&earned] { ++earned; }, [&failed] { ++failed; });
  Frame();
  const int loadsBefore = videos_.LoadRequests();
  ASSERT_TRUE(videos_.Close());
  Frame();
  EXPECT_EQ(earned, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(videos_.LoadRequests(), loadsBefore + 1);
  EXPECT_EQ(Logged("HandleRewardedAdRewarded event received for 1 sponsor break"), 0);
}

TEST_F(AdsFixture, ARequestThatFindsNoVideoKeepsTheStoredContinuations) {
  MakeReady();
  std::vector<std::string> runs;
  Ads().ShowRewardedAd([&runs] { runs.push_back("shop"); }, nullptr);
  Frame();
  videos_.Earn();
  Frame();
  // The next video is not there yet: the skip request leaves the shop's continuation.
  Ads().ShowRewardedAd([&runs] { runs.push_back("skip"); }, nullptr);
  ASSERT_TRUE(Ads().callbackVideoEarn);
  // Called by hand to reveal which continuation is stored. "shop" is recorded twice: once for the
  // earned video and once for this call.
  Ads().callbackVideoEarn();
  EXPECT_EQ(runs, (std::vector<std::string>{"shop", "shop"}));
  // The next successful show replaces it.
  MakeReady();
  Ads().ShowRewardedAd([&runs] { runs.push_back("skip"); }, nullptr);
  Frame();
  // Earning again proves the replacement: the last entry is now "skip", because the second show
  // succeeded and stored its own continuation.
  videos_.Earn();
  Frame();
  EXPECT_EQ(runs.back(), "skip");
}

// A second request while a video showed found it still loaded and took over its events:
// the first requester's reward went to the second.
TEST_F(AdsFixture, ARequestWhileAVideoShowsFindsNoneAndLeavesItsContinuation) {
  MakeReady();
  std::vector<std::string> runs;
  Ads().ShowRewardedAd([&runs] { runs.push_back("skip"); }, nullptr);
  Frame();
  // The video has been shown and not yet finished, so this request counts as finding none. It must
  // not overwrite the "skip" continuation, which still has its reward to come.
  Ads().ShowRewardedAd([&runs] { runs.push_back("shop"); }, nullptr);
  EXPECT_EQ(Logged("Rewarded ad is not ready yet"), 1);
  videos_.Earn();
  Frame();
  EXPECT_EQ(runs, (std::vector<std::string>{"skip"}));
}

TEST_F(AdsFixture, AFailedShowLogsTheMessageAndNothingElse) {
  MakeReady();
  int runs = 0;
  // Neither continuation may run after a failed show, so one counter serves both.
  Ads().ShowRewardedAd([&runs] { ++runs; }, [&runs] { ++runs; });
  Frame();
  const int loadsBefore = videos_.LoadRequests();
  ASSERT_TRUE(videos_.FailToShow());
  Frame(5);
  EXPECT_EQ(Logged("HandleRewardedAdFailedToShow event received with message: the video could not be shown"), 1);
  EXPECT_EQ(runs, 0);
  // Unlike an early close, a failed show does not start another load.
  EXPECT_EQ(videos_.LoadRequests(), loadsBefore);
  EXPECT_FALSE(videos_.Showing());
}

TEST_F(AdsFixture, ASecondServiceTakesItsWholeObjectAway) {
  AdsManager* first = AdsManager::instance;
  platform::GameObject& second = runtime_.CreateGameObject("AdsManager2");
  // The child object shows that the duplicate removes its whole game object with everything under
  // it, not just its component.
  runtime_.CreateGameObject("Part", &second);
  second.AddComponent<AdsManager>(videos_);
  Frame();
  EXPECT_EQ(AdsManager::instance, first);
  EXPECT_EQ(runtime_.Find("AdsManager2"), nullptr);
  EXPECT_EQ(runtime_.Find("Part"), nullptr);
}

// Runs the provider without a game: Pump is its only clock, so the load and the viewing advance by
// exactly the seconds given. The pumps of 0.9 and 0.1 straddle the 1 second load time, and 4.9 and
// 0.1 the 5 second length, which checks both sides of each limit.
TEST(SponsorBreakProvider, LoadsAfterItsTimeAndEarnsOnlyWhenWatchedToTheEnd) {
  platform::SponsorBreakProvider::Settings settings;
  settings.length = Seconds{5.0};
  settings.loadTime = Seconds{1.0};
  platform::SponsorBreakProvider breaks(settings);
  auto video = breaks.CreateRewardedVideo("unit");
  std::vector<std::string> events;
  platform::RewardedVideoHandlers handlers;
  handlers.loaded = [&events] { events.emplace_back("loaded"); };
  handlers.earned = [&events](const platform::Reward&) { events.emplace_back("earned"); };
  handlers.closed = [&events] { events.emplace_back("closed"); };
  video->Subscribe(handlers);
  video->Load();
  breaks.Pump(Seconds{0.9});
  EXPECT_FALSE(video->IsLoaded()) << "not ready while it loads";
  breaks.Pump(Seconds{0.1});
  EXPECT_TRUE(video->IsLoaded());

  video->Show();
  breaks.Pump(Seconds{4.9});
  ASSERT_TRUE(breaks.Showing());
  EXPECT_NEAR(breaks.Showing()->elapsed.Value(), 4.9, 1e-9);
  breaks.Pump(Seconds{0.1});
  EXPECT_FALSE(breaks.Showing());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "earned", "closed"}));

  // Closed early: a close and no reward.
  events.clear();
  // The same video object is loaded again after its showing, and the handlers subscribed earlier
  // still receive its events.
  video->Load();
  breaks.Pump(Seconds{1.0});
  video->Show();
  // Two of the five seconds, so the viewer closes well before the reward is due.
  breaks.Pump(Seconds{2.0});
  EXPECT_TRUE(breaks.CloseByViewer());
  // A pump of zero seconds gives the provider a turn to deliver events without moving the time on.
  breaks.Pump(Seconds{0.0});
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "closed"}));
  EXPECT_FALSE(breaks.CloseByViewer()) << "nothing left to close";
}

}  // namespace
}  // namespace tandem
