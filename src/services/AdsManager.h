#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/RewardedVideo.h"
#include "platform/SingleInstance.h"

namespace tandem {

/// The game's one gateway to rewarded videos. Keeps a video loaded, shows it when a
/// screen asks, and runs that screen's continuation when the reward is earned; what a
/// reward is worth is the continuation's business. Lives for the whole run.
class AdsManager : public platform::Component {
 public:
  /// An ordered list of actions run later without arguments; empty means none.
  using Continuation = std::function<void()>;

  inline static platform::SingleInstance<AdsManager, platform::DestroyNewerObject> instance;

  AdsManager(platform::GameObject& owner, platform::RewardedVideoProvider& provider);
  ~AdsManager() override;

  void OnCreate() override;
  void OnFirstFrame() override;
  /// Pumps the provider, so that its events reach the handlers on this thread.
  void OnFrame() override;

  /// Shows the loaded video and keeps both continuations for its events; with none
  /// loaded, logs, starts a load and keeps the continuations stored before.
  void ShowRewardedAd(Continuation earn, Continuation fail);
  void ShowRewardedAd();
  void CreateAndLoadRewardedAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(std::string_view message);
  void HandleUserEarnedReward(const platform::Reward& reward);
  void HandleRewardedAdClosed();

  Continuation callbackVideoEarn;
  Continuation callbackVideoFail;
  std::unique_ptr<platform::RewardedVideo> rewardedAd;
  /// The ad service's application id; only logged.
  std::string appIdAndroid;
  /// The unit id of the rewarded video.
  std::string urlRewardAdsAndroid;
  /// Told when a show request found no video ready, so that the desktop can say so; the
  /// requester itself still gets no answer. Empty for none.
  std::function<void()> onNotReady;

 private:
  /// Step 1 of every show request: false (after a log and a load) when none is loaded.
  bool ShowIfLoaded();
  platform::RewardedVideoProvider& provider_;
};

}  // namespace tandem
