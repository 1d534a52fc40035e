/*
 * Owns one rewarded video object and moves it through load, show and reload. The first frame
 * creates it, subscribes the handlers and starts the load; each frame then pumps the provider,
 * which is when its events arrive. A show request stores the screen's continuations, the earned
 * and closed handlers run them later, and closing starts the next load.
 */
#include "services/AdsManager.h"

#include "platform/DecimalText.h"
#include "platform/scene/GameObject.h"
#include "platform/Log.h"
#include "platform/scene/Runtime.h"

namespace tandem {

using platform::ShortestDecimal;

AdsManager::AdsManager(platform::GameObject& owner, platform::RewardedVideoProvider& provider)
    : Component(owner), provider_(provider) {}

AdsManager::~AdsManager() {
  instance.Release(*this);
}

void AdsManager::OnCreate() { instance.Claim(*this); }

void AdsManager::OnFirstFrame() {
  runtime().Logger().Info("AppID: " + appIdAndroid);
  provider_.SetPauseOnBackground(true);
  provider_.Initialize([] {});
  CreateAndLoadRewardedAd();
}

// Real time, because VideoUI can hold the game clock while a video shows and playback has to
// advance regardless.
void AdsManager::OnFrame() { provider_.Pump(runtime().Time().UnscaledDeltaTime()); }

void AdsManager::CreateAndLoadRewardedAd() {
  runtime().Logger().Info("Reward: " + urlRewardAdsAndroid);
  rewardedAd = provider_.CreateRewardedVideo(urlRewardAdsAndroid);
  platform::RewardedVideoHandlers handlers;
  // The handlers capture this manager by raw pointer, so none may run once it is gone.
  handlers.loaded = [this] { HandleRewardedAdLoaded(); };
  handlers.opening = [this] { HandleRewardedAdOpening(); };
  handlers.failedToShow = [this](std::string_view message) { HandleRewardedAdFailedToShow(message); };
  handlers.earned = [this](const platform::Reward& reward) { HandleUserEarnedReward(reward); };
  handlers.closed = [this] { HandleRewardedAdClosed(); };
  // Subscribed before the load starts, so that no event of that load can come without a handler.
  rewardedAd->Subscribe(std::move(handlers));
  rewardedAd->Load();
}

bool AdsManager::ShowIfLoaded() {
  // No video object exists until the first frame has created it.
  if (rewardedAd == nullptr) return false;
  if (!rewardedAd->IsLoaded()) {
    runtime().Logger().Info("Rewarded ad is not ready yet");
    rewardedAd->Load();
    if (onNotReady) onNotReady();
    return false;
  }
  rewardedAd->Show();
  return true;
}

void AdsManager::ShowRewardedAd(Continuation earn, Continuation fail) {
  if (!ShowIfLoaded()) return;
  // Stored after the show: the provider's events come from a later pump.
  callbackVideoEarn = std::move(earn);
  // Both slots are replaced together: a null continuation, as the shop passes for fail, clears the
  // one an earlier request left.
  callbackVideoFail = std::move(fail);
}

void AdsManager::ShowRewardedAd() { ShowIfLoaded(); }

void AdsManager::HandleRewardedAdLoaded() { runtime().Logger().Info("HandleRewardedAdLoaded event received"); }

void AdsManager::HandleRewardedAdOpening() { runtime().Logger().Info("HandleRewardedAdOpening event received"); }

void AdsManager::HandleRewardedAdFailedToShow(std::string_view message) {
  runtime().Logger().Info("HandleRewardedAdFailedToShow event received with message: " + std::string(message));
}

void AdsManager::HandleUserEarnedReward(const platform::Reward& reward) {
  runtime().Logger().Info("HandleRewardedAdRewarded event received for " + ShortestDecimal(reward.amount) + " " +
                          reward.type);
  // A copy runs: the continuation may ask for the next video and replace the stored one.
  if (const Continuation earn = callbackVideoEarn) earn();
}

void AdsManager::HandleRewardedAdClosed() {
  runtime().Logger().Info("HandleRewardedAdClosed event received");
  // Copied like the earn continuation, since it too may store new ones while it runs.
  if (const Continuation fail = callbackVideoFail) fail();
  if (rewardedAd != nullptr) rewardedAd->Load();
}

}  // namespace tandem
